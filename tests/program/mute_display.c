/* mute_display: an X display that accepts connections and never answers, as a stalled
 * ssh -X tunnel does. Listens on 127.0.0.1 at the port of the first display number from
 * 100 up that is free (6000 + the number), prints that number on standard output, then
 * accepts every connection and holds it, reading nothing, until it is ended.
 */
#define _POSIX_C_SOURCE 200809L
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        perror("mute_display: socket");
        return 1;
    }
    int number = 100;
    for (;; ++number) {
        if (number > 999) {
            fprintf(stderr, "mute_display: no display number free from 100 to 999\n");
            return 1;
        }
        struct sockaddr_in at;
        memset(&at, 0, sizeof at);
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons((unsigned short)(6000 + number));
        if (bind(listener, (struct sockaddr*)&at, sizeof at) == 0) break;
    }
    if (listen(listener, 16) != 0) {
        perror("mute_display: listen");
        return 1;
    }
    printf("%d\n", number);
    fflush(stdout);
    for (;;) {
        /* Held open, never read: the connection's setup waits for an answer in vain. */
        if (accept(listener, NULL, NULL) < 0) perror("mute_display: accept");
    }
}
