#pragma once
// The benchmarks' arguments: checked, never guessed at.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qxbench {

// Positional whole-number arguments with their ranges. --help prints the usage and ends the
// program with 0; anything else that is not a number in range ends it with 2.
struct Argument {
    const char* name;
    long minimum;
    long maximum;
    long value; // the default, replaced by the argument given
};

template <std::size_t N> void ParseArguments(int argc, char** argv, const char* usage, Argument (&args)[N])
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s", usage);
        std::exit(0);
    }
    if (static_cast<std::size_t>(argc - 1) > N) {
        std::fprintf(stderr, "too many arguments\n%s", usage);
        std::exit(2);
    }
    for (int i = 1; i < argc; ++i) {
        Argument& arg = args[i - 1];
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || errno != 0 || value < arg.minimum || value > arg.maximum) {
            std::fprintf(stderr, "%s must be a whole number from %ld to %ld, not \"%s\"\n%s", arg.name,
                         arg.minimum, arg.maximum, argv[i], usage);
            std::exit(2);
        }
        arg.value = value;
    }
}

} // namespace qxbench
