// floor: the least any comparison of two files can cost. Reads both in 64 KiB
// blocks and compares the blocks; exits 0 when the files are equal, 1 when
// they differ, 2 when one cannot be read.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

enum { block = 64 * 1024 };

// Fills buf from fd as far as the file allows; a read may return less.
static ssize_t Fill(int fd, char* buf)
{
    ssize_t have = 0, got = 1;
    while (have < block && (got = read(fd, buf + have, block - have)) > 0)
        have += got;
    return got < 0 ? -1 : have;
}

int main(int argc, char* argv[])
{
    static char a[block], b[block];
    int fa = argc == 3 ? open(argv[1], O_RDONLY) : -1;
    int fb = argc == 3 ? open(argv[2], O_RDONLY) : -1;
    if (fa < 0 || fb < 0)
        return 2;
    for (;;) {
        ssize_t na = Fill(fa, a), nb = Fill(fb, b);
        if (na < 0 || nb < 0)
            return 2;
        if (na != nb || memcmp(a, b, (size_t)na) != 0)
            return 1;
        if (na == 0)
            return 0;
    }
}
