// shortest_path: the input holds a graph of n vertices and m roads, each
// "u v w": a road of length w between u and v, usable both ways. The
// output is any shortest path from 1 to n: the number k of its vertices,
// then the k vertices in order. The answer holds only the length of a
// shortest path, so the output's path is checked against the graph. Built
// for every testing system's convention: CHECKER_CONVENTION names it.
#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

using namespace quelvar;

#ifndef CHECKER_CONVENTION
#define CHECKER_CONVENTION Quelvar
#endif

namespace {

constexpr std::int64_t maxVertices = 100000;
constexpr std::int64_t maxRoads = 200000;
constexpr std::int64_t maxLength = 1000000000;

struct Graph {
    std::int64_t vertices = 0;
    // The shortest road between each pair of vertices, smaller one first.
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> roads;
};

Graph ReadGraph()
{
    Graph graph;
    graph.vertices = inputStream.ReadInteger(2, maxVertices, "n");
    std::int64_t roads = inputStream.ReadInteger(1, maxRoads, "m");
    for (std::int64_t i = 0; i < roads; ++i) {
        std::int64_t u = inputStream.ReadInteger(1, graph.vertices, "u");
        std::int64_t v = inputStream.ReadInteger(1, graph.vertices, "v");
        std::int64_t w = inputStream.ReadInteger(1, maxLength, "w");
        auto key = std::minmax(u, v);
        auto [road, added] = graph.roads.emplace(key, w);
        if (!added && w < road->second)
            road->second = w;
    }
    return graph;
}

}  // namespace

int main(int argc, char* argv[])
{
    // No settings: a problem that passes some is the jury's mistake, told
    // before any file is read.
    StartUp(argc, argv, Convention::CHECKER_CONVENTION, RefuseExtraArguments);
    answerStream.RequireFile();
    Graph graph = ReadGraph();
    const std::int64_t n = graph.vertices;
    std::int64_t jury = answerStream.ReadInteger(1, (n - 1) * maxLength, "the length");

    std::int64_t count = outputStream.ReadInteger(2, n, "k");
    std::int64_t at = outputStream.ReadInteger(1, 1, "the first vertex");
    std::int64_t length = 0;
    for (std::int64_t i = 2; i <= count; ++i) {
        const std::string what = "vertex " + std::to_string(i);
        std::int64_t next = outputStream.ReadInteger(1, n, i == count ? "the last vertex" : what);
        auto road = graph.roads.find(std::minmax(at, next));
        if (road == graph.roads.end())
            ReportVerdict(WrongAnswer, "no road from " + std::to_string(at) + " to " +
                                           std::to_string(next) + " (" + what + ")");
        length += road->second;
        at = next;
    }
    if (at != n)
        ReportVerdict(WrongAnswer,
                      "the path ends at " + std::to_string(at) + ", not at " + std::to_string(n));
    if (length > jury)
        ReportVerdict(WrongAnswer, "the path is " + std::to_string(length) +
                                       " long; the shortest is " + std::to_string(jury));
    if (length < jury)
        ReportVerdict(Fail, "the path is " + std::to_string(length) +
                                " long, shorter than the jury's " + std::to_string(jury));
    ReportVerdict(Accepted, "length " + std::to_string(length));
}
