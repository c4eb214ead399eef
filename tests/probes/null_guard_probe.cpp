// Runs one case of the null-guard probe library (a program of its own, as the
// game's launcher is, so that the library is not the main module).
//   null_guard_probe <case>
#include <cstdio>

extern "C" int ProbeRun(const char *name);

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: null_guard_probe <case>\n");
        return 2;
    }
    return ProbeRun(argv[1]);
}
