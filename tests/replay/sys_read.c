/* sys_read: prints the number of the read system call on this machine, as
 * /proc/PID/syscall shows it, for the signal test to know a replay that is
 * blocked reading its script. */
#include <stdio.h>
#include <sys/syscall.h>

int main(void) {
    printf("%d\n", (int)SYS_read);
    return 0;
}
