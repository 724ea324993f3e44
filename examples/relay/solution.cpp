// A contestant's solution to relay: the number in base 26, a standing for 0,
// the most significant letter first.
#include <cstdio>
#include <cstring>

int main()
{
    char line[32];
    if (std::scanf("%31s", line) != 1)
        return 1;
    if (line[0] >= '0' && line[0] <= '9') {
        unsigned long long number = 0;
        std::sscanf(line, "%llu", &number);
        char note[16];
        int size = 0;
        do {
            note[size++] = static_cast<char>('a' + number % 26);
            number /= 26;
        } while (number > 0);
        for (int i = size - 1; i >= 0; --i)
            std::putchar(note[i]);
        std::putchar('\n');
    } else {
        unsigned long long number = 0;
        for (const char* letter = line; *letter != '\0'; ++letter)
            number = number * 26 + static_cast<unsigned long long>(*letter - 'a');
        std::printf("%llu\n", number);
    }
    return 0;
}
