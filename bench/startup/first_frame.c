/* Loaded into cardpet by the start-up benchmark (LD_PRELOAD): at the first
 * presented frame it prints the time since the launcher exec'd the game and
 * the resident memory, then ends the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long status_kb(const char* field) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    size_t n = strlen(field);
    while (f && fgets(line, sizeof line, f)) {
        if (strncmp(line, field, n) == 0) {
            kb = atol(line + n);
            break;
        }
    }
    if (f) fclose(f);
    return kb;
}

void SDL_RenderPresent(void* renderer) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* t0 = getenv("CARDPET_BENCH_T0_NS");
    long long start = t0 ? atoll(t0) : 0;
    long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    FILE* out = fopen(getenv("CARDPET_BENCH_OUT"), "w");
    if (out) {
        fprintf(out, "%.3f %ld %ld\n", (double)(ns - start) / 1e6, status_kb("VmRSS:"), status_kb("VmHWM:"));
        fclose(out);
    }
    _exit(0);
}
