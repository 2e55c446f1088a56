#include <cstdio>

int main(int, char**) {
    std::fprintf(stderr, "usage: practice-sim [--port N] [--db FILE]\n"
                         "  not available in this build yet\n");
    return 2;
}
