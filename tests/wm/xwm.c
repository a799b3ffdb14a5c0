/* xwm: what the window-manager tests ask of a window that xprop and xdotool cannot.
 *
 *   xwm ping WINDOW TIMEOUT_MS     send the window a _NET_WM_PING, as a window manager
 *                                  does; status 0 once its answer reaches the root
 *   xwm icon-sizes WINDOW          the sizes of the images in _NET_WM_ICON, one a line
 *   xwm icon WINDOW SIZE           that image as 8-bit RGBA bytes on standard output
 *   xwm green-box WINDOW           "LEFT TOP RIGHT BOTTOM": the box round the course's
 *                                  green pixels in the client area ("none" if none)
 *
 * WINDOW is an X window id (0x... or decimal). Status 1 on a timeout or when there is
 * nothing to read, 2 on bad usage or a missing window.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int xError;

static int OnXError(Display* display, XErrorEvent* event) {
    (void)display;
    xError = event->error_code;
    return 0;
}

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int Usage(void) {
    fprintf(stderr,
            "usage: xwm ping WINDOW TIMEOUT_MS | icon-sizes WINDOW | icon WINDOW SIZE |\n"
            "       green-box WINDOW\n");
    return 2;
}

/* The answer is the same message sent back to the root with the window in its third
 * word; a window manager's own pings carry other timestamps. */
static int Ping(Display* display, Window window, double timeoutMs) {
    Window root = DefaultRootWindow(display);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    long stamp = (long)(NowMs()) & 0x7fffffff;
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)ping;
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = (long)window;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    if (xError) return 2;
    double end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                (Atom)event.xclient.data.l[0] == ping && event.xclient.data.l[1] == stamp &&
                (Window)event.xclient.data.l[2] == window)
                return 0;
        }
        struct timespec t = {0, 2000000};
        nanosleep(&t, NULL);
    }
    return 1;
}

/* _NET_WM_ICON whole: width, height, then width * height ARGB words, image after image. */
static unsigned long* ReadIcon(Display* display, Window window, unsigned long* count) {
    Atom type;
    int format;
    unsigned long after;
    unsigned char* value = NULL;
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                           count, &after, &value) != Success ||
        xError || type != XA_CARDINAL || format != 32) {
        if (value) XFree(value);
        return NULL;
    }
    /* Format 32 comes back as longs, whatever their size. */
    return (unsigned long*)value;
}

static int Icon(Display* display, Window window, long wanted) {
    unsigned long count = 0;
    unsigned long* words = ReadIcon(display, window, &count);
    if (!words) return xError ? 2 : 1;
    int found = 0;
    for (unsigned long i = 0; i + 2 <= count;) {
        unsigned long width = words[i], height = words[i + 1];
        if (width * height > count - i - 2) break; /* a damaged property ends here */
        if (wanted < 0) {
            printf("%lu\n", width);
            found = 1;
        } else if ((long)width == wanted && (long)height == wanted && !found) {
            for (unsigned long p = 0; p < width * height; ++p) {
                unsigned long argb = words[i + 2 + p] & 0xffffffffUL;
                unsigned char rgba[4] = {(unsigned char)(argb >> 16), (unsigned char)(argb >> 8),
                                         (unsigned char)argb, (unsigned char)(argb >> 24)};
                fwrite(rgba, 1, 4, stdout);
            }
            found = 1;
        }
        i += 2 + width * height;
    }
    XFree(words);
    return found ? 0 : 1;
}

/* Green as the course's is green: far more green than red or blue. */
static int GreenBox(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || xError) return 2;
    if (attributes.map_state != IsViewable) return 1;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || xError) return 2;
    int left = attributes.width, top = attributes.height, right = -1, bottom = -1;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            long r = (long)((p & image->red_mask) * 255 / image->red_mask);
            long g = (long)((p & image->green_mask) * 255 / image->green_mask);
            long b = (long)((p & image->blue_mask) * 255 / image->blue_mask);
            if (g > r + 40 && g > b + 40) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
        }
    XDestroyImage(image);
    if (right < 0) {
        printf("none\n");
        return 1;
    }
    printf("%d %d %d %d\n", left, top, right, bottom);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xwm: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(OnXError);
    Window window = (Window)strtoul(argv[2], NULL, 0);
    const char* command = argv[1];
    int status;
    if (!strcmp(command, "ping") && argc == 4) {
        status = Ping(display, window, atof(argv[3]));
    } else if (!strcmp(command, "icon-sizes") && argc == 3) {
        status = Icon(display, window, -1);
    } else if (!strcmp(command, "icon") && argc == 4) {
        status = Icon(display, window, atol(argv[3]));
    } else if (!strcmp(command, "green-box") && argc == 3) {
        status = GreenBox(display, window);
    } else {
        status = Usage();
    }
    fflush(stdout);
    XCloseDisplay(display);
    return status;
}
