/* Starts cardpet with the moment of the exec in the environment, so the time
 * to the first frame counts from the exec itself. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: launch PROGRAM [ARGS...]\n");
        return 2;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char t0[32];
    snprintf(t0, sizeof t0, "%lld", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    setenv("CARDPET_BENCH_T0_NS", t0, 1);
    execv(argv[1], argv + 1);
    perror("exec");
    return 127;
}
