// floor: the least any comparison of two files can cost. Reads both in 64 KiB
// blocks and compares the blocks; exits 0 when the files are equal, 1 when
// they differ, 2 when one cannot be read.
//
//   floor --copy A B   the least that quoting both files whole can cost:
//                      reads A, then B, in 64 KiB blocks and writes every
//                      block to standard output; exits 0, or 2 on a failure.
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

static int Copy(const char* name, char* buf)
{
    int fd = open(name, O_RDONLY);
    if (fd < 0)
        return 2;
    for (ssize_t got; (got = Fill(fd, buf)) != 0;) {
        if (got < 0)
            return 2;
        for (ssize_t done = 0, put; done < got; done += put)
            if ((put = write(1, buf + done, (size_t)(got - done))) <= 0)
                return 2;
    }
    close(fd);
    return 0;
}

int main(int argc, char* argv[])
{
    static char a[block], b[block];
    if (argc == 4 && strcmp(argv[1], "--copy") == 0)
        return Copy(argv[2], a) || Copy(argv[3], a) ? 2 : 0;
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
