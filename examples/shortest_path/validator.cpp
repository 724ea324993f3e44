// The input validator of shortest_path: "n m" on the first line, then m
// lines "u v w", one space between, every line ended by a line feed. The
// graph is connected, has no road from a vertex to itself and no two roads
// between the same vertices, and every length is in range. Built for the
// ICPC package format and for scripts: VALIDATOR_CONVENTION names it.
#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quelvar;

#ifndef VALIDATOR_CONVENTION
#define VALIDATOR_CONVENTION IcpcInput
#endif

namespace {

constexpr std::int64_t maxVertices = 100000;
constexpr std::int64_t maxRoads = 200000;
constexpr std::int64_t maxLength = 1000000000;

// The vertices joined so far, as sets that roads merge.
class Components {
public:
    explicit Components(std::int64_t vertices)
        : parent_(static_cast<std::size_t>(vertices) + 1), count_(vertices)
    {
        std::iota(parent_.begin(), parent_.end(), std::int64_t{0});
    }

    void Join(std::int64_t u, std::int64_t v)
    {
        u = Root(u);
        v = Root(v);
        if (u != v) {
            parent_[static_cast<std::size_t>(u)] = v;
            --count_;
        }
    }

    std::int64_t Count() const { return count_; }

private:
    std::int64_t Root(std::int64_t vertex)
    {
        while (parent_[static_cast<std::size_t>(vertex)] != vertex) {
            auto& up = parent_[static_cast<std::size_t>(vertex)];
            up = parent_[static_cast<std::size_t>(up)];
            vertex = up;
        }
        return vertex;
    }

    std::vector<std::int64_t> parent_;
    std::int64_t count_;
};

}  // namespace

int main(int argc, char* argv[])
{
    constexpr Convention chosen = Convention::VALIDATOR_CONVENTION;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("Usage: validator %s\nValidates an input of shortest_path.\n",
                    std::string(UsageArguments(chosen)).c_str());
        return 0;
    }
    StartUp(argc, argv, chosen, RefuseExtraArguments);
    const std::int64_t n = inputStream.ReadInteger(2, maxVertices, "n");
    inputStream.ReadSpace();
    const std::int64_t m = inputStream.ReadInteger(1, maxRoads, "m");
    inputStream.ReadNewline();
    Components components(n);
    // The first road between each pair of vertices, smaller one first.
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> roads;
    for (std::int64_t road = 1; road <= m; ++road) {
        const std::int64_t u = inputStream.ReadInteger(1, n, "u");
        inputStream.ReadSpace();
        const std::int64_t v = inputStream.ReadInteger(1, n, "v");
        inputStream.ReadSpace();
        inputStream.ReadInteger(1, maxLength, "w");
        inputStream.ReadNewline();
        const std::string name = "road " + std::to_string(road);
        if (u == v)
            ReportVerdict(WrongAnswer, name + " leads from " + std::to_string(u) + " to itself");
        auto [first, added] = roads.emplace(std::minmax(u, v), road);
        if (!added)
            ReportVerdict(WrongAnswer,
                          name + " joins what road " + std::to_string(first->second) + " joins");
        components.Join(u, v);
    }
    inputStream.ReadEndOfFile();
    if (components.Count() != 1)
        ReportVerdict(WrongAnswer, "the graph is not connected: it has " +
                                       std::to_string(components.Count()) + " parts");
    ReportVerdict(Accepted, "");
}
