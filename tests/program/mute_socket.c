/* mute_socket: a server that is not one, as a stopped or hung sound server or a stalled
 * ssh -X tunnel looks to its clients. It listens, takes every connection and never reads
 * from or writes to any of them.
 *
 *   mute_socket unix PATH        on the Unix socket PATH (a sound server's)
 *   mute_socket tcp FIRST LAST   on 127.0.0.1, at the first free port from FIRST to LAST
 *                                (an X display's is 6000 + its number)
 *
 * Once it listens it prints where, the path or the port, on a line of standard output.
 * It ends when its standard input does, or at a signal.
 */
#define _POSIX_C_SOURCE 200809L
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static int Usage(void) {
    fprintf(stderr, "usage: mute_socket unix PATH | tcp FIRST LAST\n");
    return 2;
}

/* A Unix socket at path, listening; -1 if it cannot be. */
static int ListenUnix(const char* path) {
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (strlen(path) >= sizeof address.sun_path) {
        fprintf(stderr, "mute_socket: socket path too long\n");
        return -1;
    }
    strcpy(address.sun_path, path);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    unlink(path);
    if (listener < 0 || bind(listener, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(listener, 16) != 0) {
        perror("mute_socket");
        return -1;
    }
    printf("%s\n", path);
    return listener;
}

/* A loopback TCP socket at the first port from first to last that is free, listening. */
static int ListenTcp(long first, long last) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        perror("mute_socket: socket");
        return -1;
    }
    for (long port = first; port <= last && port > 0 && port < 65536; ++port) {
        struct sockaddr_in at;
        memset(&at, 0, sizeof at);
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons((unsigned short)port);
        if (bind(listener, (struct sockaddr*)&at, sizeof at) != 0) continue;
        if (listen(listener, 16) != 0) {
            perror("mute_socket: listen");
            return -1;
        }
        printf("%ld\n", port);
        return listener;
    }
    fprintf(stderr, "mute_socket: no port free from %ld to %ld\n", first, last);
    return -1;
}

int main(int argc, char** argv) {
    int listener;
    if (argc == 3 && !strcmp(argv[1], "unix"))
        listener = ListenUnix(argv[2]);
    else if (argc == 4 && !strcmp(argv[1], "tcp"))
        listener = ListenTcp(strtol(argv[2], NULL, 10), strtol(argv[3], NULL, 10));
    else
        return Usage();
    if (listener < 0) return 1;
    fflush(stdout);
    struct pollfd watch[2] = {{listener, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        if (poll(watch, 2, -1) < 0) continue;
        if (watch[1].revents) break; /* the test has gone */
        /* Held open, never read: the client waits for an answer in vain. */
        if ((watch[0].revents & POLLIN) && accept(listener, NULL, NULL) < 0)
            perror("mute_socket: accept");
    }
    if (!strcmp(argv[1], "unix")) unlink(argv[2]);
    return 0;
}
