// reference_integers: the benchmark's yardstick for the library's readers of
// integers, written without the library, the way a careful setter would
// write a fast validating reader by hand: read() in 64 KiB blocks, blanks
// skipped byte by byte, eight digits converted per 64-bit word, and the same
// syntax that ReadInteger checks (an optional minus sign, no plus sign, no
// leading zeros, no -0, a signed 64-bit value, a blank or the end after
// the token).
//
//   reference_integers OUTPUT ANSWER
//
// Reads one integer from each file in turn, as a checker does, and sums
// them. Exits 0 and prints the count and the sum when the files hold the
// same integers, 1 when they differ or one is not an integer, 2 when a file
// cannot be read.
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { blockSize = 64 * 1024, slack = 32 };

typedef struct {
    int fd;
    const char* name;
    int ended;
    unsigned char* next;
    unsigned char* end;
    // The bytes past the end are zeros, which no word mistakes for digits.
    unsigned char data[blockSize + 2 * slack];
} Reader;

static void Die(const char* name, const char* why, int code)
{
    fprintf(stderr, "reference_integers: %s: %s\n", name, why);
    exit(code);
}

static void Open(Reader* reader, const char* name)
{
    reader->fd = open(name, O_RDONLY);
    if (reader->fd < 0)
        Die(name, "cannot open", 2);
    reader->name = name;
    reader->ended = 0;
    reader->next = reader->end = reader->data;
}

// Keeps at least `slack` bytes ahead of `next`, or everything up to the end
// of the file followed by zeros.
static void Refill(Reader* reader)
{
    size_t kept = (size_t)(reader->end - reader->next);
    memmove(reader->data, reader->next, kept);
    reader->next = reader->data;
    reader->end = reader->data + kept;
    while (!reader->ended && reader->end < reader->data + blockSize) {
        ssize_t got =
            read(reader->fd, reader->end, (size_t)(reader->data + blockSize - reader->end));
        if (got < 0)
            Die(reader->name, "read error", 2);
        if (got == 0)
            reader->ended = 1;
        reader->end += got;
    }
    memset(reader->end, 0, 2 * slack);
}

static int IsBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
}

// The number of digits that open the eight bytes at `p`, and their value.
static unsigned DigitWord(const unsigned char* p, uint64_t* value)
{
    uint64_t word;
    memcpy(&word, p, 8);
    // A byte is a digit when its high nibble is 3 and adding 6 keeps it so.
    // The addition may carry into later bytes only from a byte that is not
    // a digit, so the count of leading digits is right.
    uint64_t other = ((word & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u) |
                     (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u);
    unsigned digits = other ? (unsigned)__builtin_ctzll(other) / 8 : 8;
    *value = 0;
    if (digits == 0)
        return 0;
    // The digits moved to the high bytes, zeros before them.
    uint64_t v = (word & 0x0F0F0F0F0F0F0F0Fu) << (8 * (8 - digits));
    v = (v * 2561) >> 8 & 0x00FF00FF00FF00FFu;
    v = (v * 6553601) >> 16 & 0x0000FFFF0000FFFFu;
    v = (v * 42949672960001u) >> 32;
    *value = v;
    return digits;
}

static const uint64_t powers[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads the next integer; returns 0 at the end of the file.
static int ReadInteger(Reader* reader, int64_t* value)
{
    for (;;) {
        if (reader->end - reader->next < slack && !reader->ended)
            Refill(reader);
        while (reader->next < reader->end && IsBlank(*reader->next))
            ++reader->next;
        if (reader->next < reader->end)
            break;
        if (reader->ended)
            return 0;
    }
    if (reader->end - reader->next < slack)
        Refill(reader);
    const unsigned char* p = reader->next;
    int negative = *p == '-';
    p += negative;
    uint64_t magnitude = 0, chunk;
    unsigned digits = 0, got;
    do {
        got = DigitWord(p + digits, &chunk);
        magnitude = magnitude * powers[got] + chunk;
        digits += got;
    } while (got == 8 && digits < 24);
    p += digits;
    if (digits == 0 || digits > 19 || (digits > 1 && p[-(int)digits] == '0'))
        Die(reader->name, "not an integer", 1);
    if (p < reader->end && !IsBlank(*p))
        Die(reader->name, "not an integer", 1);
    if (negative ? magnitude - 1 > (uint64_t)INT64_MAX || magnitude == 0
                 : magnitude > (uint64_t)INT64_MAX)
        Die(reader->name, "not an integer", 1);
    *value = negative ? (int64_t)(0 - magnitude) : (int64_t)magnitude;
    reader->next = (unsigned char*)p;
    return 1;
}

int main(int argc, char* argv[])
{
    if (argc != 3) {
        fprintf(stderr, "usage: reference_integers OUTPUT ANSWER\n");
        return 2;
    }
    static Reader output, answer;
    Open(&output, argv[1]);
    Open(&answer, argv[2]);
    unsigned long long count = 0;
    uint64_t sum = 0;
    int64_t expected, found;
    while (ReadInteger(&answer, &expected)) {
        if (!ReadInteger(&output, &found) || found != expected)
            Die(output.name, "differs", 1);
        sum += (uint64_t)found;
        ++count;
    }
    if (ReadInteger(&output, &found))
        Die(output.name, "differs", 1);
    printf("ok %llu sum %llu\n", count, (unsigned long long)sum);
    return 0;
}
