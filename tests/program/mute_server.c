/* mute_server: a sound server that is not one. It listens on the unix socket named,
 * takes every connection and never reads from or writes to any of them, as a server
 * that is stopped or hung looks to its clients. It ends when its standard input does.
 *
 *   mute_server SOCKET
 */
#define _POSIX_C_SOURCE 200809L
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: mute_server SOCKET\n");
        return 2;
    }
    struct sockaddr_un address = {0};
    address.sun_family = AF_UNIX;
    if (strlen(argv[1]) >= sizeof address.sun_path) {
        fprintf(stderr, "mute_server: socket path too long\n");
        return 2;
    }
    strcpy(address.sun_path, argv[1]);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    unlink(argv[1]);
    if (listener < 0 || bind(listener, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(listener, 16) != 0) {
        perror("mute_server");
        return 1;
    }
    printf("listening\n");
    fflush(stdout);
    struct pollfd watch[2] = {{listener, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        if (poll(watch, 2, -1) < 0) continue;
        if (watch[1].revents) break;                                 /* the test has gone */
        if (watch[0].revents & POLLIN) accept(listener, NULL, NULL); /* kept open, never read */
    }
    unlink(argv[1]);
    return 0;
}
