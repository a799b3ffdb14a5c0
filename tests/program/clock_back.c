/* clock_back: preloaded into the game, sets its counter back.
 *
 * Once the file named by CLOCK_BACK_TRIGGER exists, CLOCK_MONOTONIC_RAW, the clock SDL's
 * performance counter reads on Linux, reads 30 s less than it is, from then on; the first
 * such reading says so on standard error ("clock_back: set back by 30 s"). Other clocks
 * are left as they are: the frame wait is what a counter that goes back tests, not the
 * watchdog's sleep. The trigger is looked for at most every 10 ms of the real clock.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static const time_t setBackSeconds = 30;

typedef int (*ClockGettime)(clockid_t, struct timespec*);

static int setBack;          /* the trigger has been seen */
static long long nextLookNs; /* on the real clock */

int clock_gettime(clockid_t clock, struct timespec* time) {
    static ClockGettime real;
    if (!real) real = (ClockGettime)dlsym(RTLD_NEXT, "clock_gettime");
    const int result = real(clock, time);
    if (result != 0 || clock != CLOCK_MONOTONIC_RAW) return result;
    if (!__atomic_load_n(&setBack, __ATOMIC_ACQUIRE)) {
        const long long now = time->tv_sec * 1000000000LL + time->tv_nsec;
        if (now < __atomic_load_n(&nextLookNs, __ATOMIC_RELAXED)) return 0;
        __atomic_store_n(&nextLookNs, now + 10000000LL, __ATOMIC_RELAXED);
        const char* trigger = getenv("CLOCK_BACK_TRIGGER");
        if (!trigger || access(trigger, F_OK) != 0) return 0;
        if (!__atomic_exchange_n(&setBack, 1, __ATOMIC_ACQ_REL)) {
            static const char said[] = "clock_back: set back by 30 s\n";
            const ssize_t ignored = write(STDERR_FILENO, said, sizeof said - 1);
            (void)ignored;
        }
    }
    time->tv_sec -= setBackSeconds;
    return 0;
}
