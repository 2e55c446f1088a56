#include <cstdio>

int main(int, char**) {
    std::fprintf(stderr,
                 "usage: anamnese-tool COMMAND ...\n"
                 "  no command is available in this build yet\n");
    return 2;
}
