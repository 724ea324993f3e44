// compare: accepts an output that holds the answer's tokens, in order, with
// any blanks between them and letters in either case.
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

int main(int argc, char* argv[])
{
    quelvar::StartUp(argc, argv);
    CompareTokens();
}
