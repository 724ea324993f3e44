// generate: writes the benchmark's files from a seed, so that every run and
// every machine compares the same bytes. Prints the number of answer tokens.
//
//   generate short BYTES SEED ANSWER OUTPUT CRLF-OUTPUT WRONG-OUTPUT
//     tokens of 1 to 8 letters and digits, separated by spaces and line
//     feeds, until the answer holds BYTES bytes. OUTPUT is a copy of the
//     answer; CRLF-OUTPUT holds the same tokens with CR LF line ends, every
//     space doubled and every letter's case flipped; WRONG-OUTPUT is the
//     answer with its last token changed.
//   generate long BYTES SEED ANSWER OUTPUT [FLIPPED-OUTPUT]
//     one token of BYTES letters and digits and a line feed, in both files;
//     FLIPPED-OUTPUT holds the same token with every letter's case flipped.
//   generate ab BYTES ANSWER OUTPUT
//     "a b a b ... " of BYTES bytes (an even number), ending in a line feed,
//     in both files.
//   generate integers BYTES SEED ANSWER OUTPUT
//     integers from -10^9 to 10^9 separated by spaces and line feeds, until
//     the answer holds BYTES bytes, in both files.
//   generate integers64 BYTES SEED ANSWER OUTPUT
//     likewise, signed 64-bit integers drawn uniformly from the whole range
//     (nine in ten have 19 digits).
//   generate input BYTES SEED INPUT
//     a test's input as a validator reads it: integers from -10^9 to 10^9,
//     ten to a line, one space between them, each line ended by a line
//     feed, whole lines until INPUT holds BYTES bytes.
//   generate reals BYTES SEED ANSWER OUTPUT NEAR-OUTPUT
//     reals of up to six digits before the point and nine after it, signed
//     at random, likewise; NEAR-OUTPUT holds each with its ninth decimal
//     changed by one, 1e-9 away.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { sinkSize = 1 << 20 };

// A file written through a buffer of its own: stdio's locking costs more per
// five-byte token than the token itself.
typedef struct {
    FILE* file;
    const char* name;
    unsigned long long written;
    size_t used;
    unsigned char data[sinkSize];
} Sink;

static void Die(const char* name)
{
    fprintf(stderr, "generate: %s: %s\n", name, strerror(errno));
    exit(1);
}

static Sink* OpenSink(const char* name)
{
    Sink* sink = malloc(sizeof *sink);
    if (!sink)
        Die(name);
    sink->file = fopen(name, "wb");
    if (!sink->file)
        Die(name);
    sink->name = name;
    sink->written = 0;
    sink->used = 0;
    return sink;
}

static void Flush(Sink* sink)
{
    if (fwrite(sink->data, 1, sink->used, sink->file) != sink->used)
        Die(sink->name);
    sink->used = 0;
}

static void Put(Sink* sink, const void* bytes, size_t count)
{
    if (sink->used + count > sinkSize)
        Flush(sink);
    memcpy(sink->data + sink->used, bytes, count);
    sink->used += count;
    sink->written += count;
}

static void CloseSink(Sink* sink)
{
    Flush(sink);
    if (fclose(sink->file) != 0)
        Die(sink->name);
    free(sink);
}

// splitmix64: small, fast, and the same sequence everywhere for a seed.
static uint64_t state;

static uint64_t Random(void)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

static unsigned char RandomChar(void)
{
    return (unsigned char)alphabet[Random() % (sizeof alphabet - 1)];
}

static unsigned char FlipCase(unsigned char c)
{
    int letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter ? (unsigned char)(c ^ 0x20) : c;
}

static unsigned long long Short(unsigned long long bytes, Sink* answer, Sink* output, Sink* crlf,
                                Sink* wrong)
{
    unsigned long long tokens = 0, lastToken = 0;
    unsigned char token[8], flipped[8];
    int last = 0;
    while (!last) {
        size_t length = 1 + Random() % 8;
        for (size_t i = 0; i < length; ++i) {
            token[i] = RandomChar();
            flipped[i] = FlipCase(token[i]);
        }
        last = answer->written + length + 1 >= bytes;
        int lineEnd = last || Random() % 8 == 0;
        lastToken = wrong->written;
        Put(answer, token, length);
        Put(output, token, length);
        Put(wrong, token, length);
        Put(crlf, flipped, length);
        Put(answer, lineEnd ? "\n" : " ", 1);
        Put(output, lineEnd ? "\n" : " ", 1);
        Put(wrong, lineEnd ? "\n" : " ", 1);
        Put(crlf, lineEnd ? "\r\n" : "  ", 2);
        ++tokens;
    }
    // The last token's first byte becomes a digit it was not, so the token
    // differs whatever the case.
    unsigned char changed = token[0] == '0' ? '1' : '0';
    Flush(wrong);
    if (fseek(wrong->file, (long)lastToken, SEEK_SET) != 0 || fputc(changed, wrong->file) == EOF)
        Die(wrong->name);
    return tokens;
}

static unsigned long long Long(unsigned long long bytes, Sink* answer, Sink* output, Sink* flipped)
{
    unsigned char chunk[4096];
    for (unsigned long long done = 0; done < bytes;) {
        size_t count = bytes - done < sizeof chunk ? (size_t)(bytes - done) : sizeof chunk;
        for (size_t i = 0; i < count; ++i)
            chunk[i] = RandomChar();
        Put(answer, chunk, count);
        Put(output, chunk, count);
        if (flipped) {
            for (size_t i = 0; i < count; ++i)
                chunk[i] = FlipCase(chunk[i]);
            Put(flipped, chunk, count);
        }
        done += count;
    }
    Put(answer, "\n", 1);
    Put(output, "\n", 1);
    if (flipped)
        Put(flipped, "\n", 1);
    return 1;
}

static unsigned long long AB(unsigned long long bytes, Sink* answer, Sink* output)
{
    unsigned long long tokens = bytes / 2;
    // Whole "a b " pairs, then the last one or two tokens with the line feed.
    for (unsigned long long left = tokens; left > 2; left -= 2) {
        Put(answer, "a b ", 4);
        Put(output, "a b ", 4);
    }
    const char* tail = tokens % 2 ? "a\n" : "a b\n";
    Put(answer, tail, strlen(tail));
    Put(output, tail, strlen(tail));
    return tokens;
}

// Writes a token and the blank after it to each sink; a line feed after
// one token in eight.
static void PutToken(Sink** sinks, int count, const char* const* tokens, size_t length)
{
    const char* blank = Random() % 8 == 0 ? "\n" : " ";
    for (int i = 0; i < count; ++i) {
        Put(sinks[i], tokens[i], length);
        Put(sinks[i], blank, 1);
    }
}

static unsigned long long Integers(unsigned long long bytes, int wide, Sink* answer, Sink* output)
{
    Sink* sinks[2] = {answer, output};
    unsigned long long tokens = 0;
    char text[24];
    while (answer->written < bytes) {
        uint64_t drawn = Random();
        long long value = wide ? (long long)drawn : (long long)(drawn % 2000000001ull) - 1000000000;
        int length = snprintf(text, sizeof text, "%lld", value);
        const char* both[2] = {text, text};
        PutToken(sinks, 2, both, (size_t)length);
        ++tokens;
    }
    return tokens;
}

static unsigned long long Input(unsigned long long bytes, Sink* input)
{
    unsigned long long tokens = 0;
    char text[24];
    while (input->written < bytes) {
        for (int i = 0; i < 10; ++i) {
            long long value = (long long)(Random() % 2000000001ull) - 1000000000;
            int length = snprintf(text, sizeof text, "%lld", value);
            Put(input, text, (size_t)length);
            Put(input, i < 9 ? " " : "\n", 1);
            ++tokens;
        }
    }
    return tokens;
}

static unsigned long long Reals(unsigned long long bytes, Sink* answer, Sink* output, Sink* near)
{
    Sink* sinks[3] = {answer, output, near};
    unsigned long long tokens = 0;
    char text[32], changed[32];
    while (answer->written < bytes) {
        unsigned long long whole = Random() % 1000000, fraction = Random() % 1000000000;
        int length =
            snprintf(text, sizeof text, "%s%llu.%09llu", Random() % 2 ? "-" : "", whole, fraction);
        memcpy(changed, text, (size_t)length);
        // 0 and 1, 2 and 3, ... trade places: one unit of the ninth decimal.
        changed[length - 1] = (char)(((changed[length - 1] - '0') ^ 1) + '0');
        const char* three[3] = {text, text, changed};
        PutToken(sinks, 3, three, (size_t)length);
        ++tokens;
    }
    return tokens;
}

static unsigned long long Number(const char* text)
{
    char* end;
    errno = 0;
    unsigned long long value = strtoull(text, &end, 10);
    if (errno || *end || end == text) {
        fprintf(stderr, "generate: not a number: %s\n", text);
        exit(2);
    }
    return value;
}

int main(int argc, char* argv[])
{
    const char* kind = argc > 1 ? argv[1] : "";
    unsigned long long tokens;
    if (strcmp(kind, "short") == 0 && argc == 8) {
        unsigned long long bytes = Number(argv[2]);
        state = Number(argv[3]);
        Sink* sinks[4];
        for (int i = 0; i < 4; ++i)
            sinks[i] = OpenSink(argv[4 + i]);
        tokens = Short(bytes, sinks[0], sinks[1], sinks[2], sinks[3]);
        for (int i = 0; i < 4; ++i)
            CloseSink(sinks[i]);
    } else if (strcmp(kind, "long") == 0 && (argc == 6 || argc == 7)) {
        unsigned long long bytes = Number(argv[2]);
        state = Number(argv[3]);
        Sink* answer = OpenSink(argv[4]);
        Sink* output = OpenSink(argv[5]);
        Sink* flipped = argc == 7 ? OpenSink(argv[6]) : NULL;
        tokens = Long(bytes, answer, output, flipped);
        CloseSink(answer);
        CloseSink(output);
        if (flipped)
            CloseSink(flipped);
    } else if (strcmp(kind, "ab") == 0 && argc == 5) {
        unsigned long long bytes = Number(argv[2]);
        if (bytes < 2 || bytes % 2) {
            fprintf(stderr, "generate: ab needs an even number of bytes\n");
            return 2;
        }
        Sink* answer = OpenSink(argv[3]);
        Sink* output = OpenSink(argv[4]);
        tokens = AB(bytes, answer, output);
        CloseSink(answer);
        CloseSink(output);
    } else if ((strcmp(kind, "integers") == 0 || strcmp(kind, "integers64") == 0) && argc == 6) {
        unsigned long long bytes = Number(argv[2]);
        state = Number(argv[3]);
        Sink* answer = OpenSink(argv[4]);
        Sink* output = OpenSink(argv[5]);
        tokens = Integers(bytes, strcmp(kind, "integers64") == 0, answer, output);
        CloseSink(answer);
        CloseSink(output);
    } else if (strcmp(kind, "input") == 0 && argc == 5) {
        unsigned long long bytes = Number(argv[2]);
        state = Number(argv[3]);
        Sink* input = OpenSink(argv[4]);
        tokens = Input(bytes, input);
        CloseSink(input);
    } else if (strcmp(kind, "reals") == 0 && argc == 7) {
        unsigned long long bytes = Number(argv[2]);
        state = Number(argv[3]);
        Sink* answer = OpenSink(argv[4]);
        Sink* output = OpenSink(argv[5]);
        Sink* near = OpenSink(argv[6]);
        tokens = Reals(bytes, answer, output, near);
        CloseSink(answer);
        CloseSink(output);
        CloseSink(near);
    } else {
        fprintf(stderr, "usage: generate short BYTES SEED ANSWER OUTPUT CRLF-OUTPUT WRONG-OUTPUT\n"
                        "       generate long BYTES SEED ANSWER OUTPUT [FLIPPED-OUTPUT]\n"
                        "       generate ab BYTES ANSWER OUTPUT\n"
                        "       generate integers BYTES SEED ANSWER OUTPUT\n"
                        "       generate integers64 BYTES SEED ANSWER OUTPUT\n"
                        "       generate input BYTES SEED INPUT\n"
                        "       generate reals BYTES SEED ANSWER OUTPUT NEAR-OUTPUT\n");
        return 2;
    }
    printf("%llu\n", tokens);
    return 0;
}
