// A contestant's solution to guess: a binary search over what the answers
// leave possible, which needs at most 10 guesses.
#include <cstdio>
#include <cstring>

int main()
{
    int low = 1;
    int high = 1000;
    for (;;) {
        int guess = low + (high - low) / 2;
        std::printf("%d\n", guess);
        std::fflush(stdout);
        char reply[16];
        if (std::scanf("%15s", reply) != 1)
            return 1;
        if (std::strcmp(reply, "correct") == 0)
            return 0;
        if (std::strcmp(reply, "lower") == 0)
            high = guess - 1;
        else
            low = guess + 1;
    }
}
