/* xprobe: what the program tests cannot do with xdotool and ImageMagick alone.
 *
 *   xprobe close WINDOW                        ask the window to close (WM_DELETE_WINDOW)
 *   xprobe wait-frame WINDOW TIMEOUT_MS        return once the game has drawn a frame
 *   xprobe power WINDOW                        print the power meter's reading, 0..100
 *   xprobe wait-power WINDOW MIN TIMEOUT_MS    return once the meter has risen to MIN or more
 *   xprobe meter WINDOW MS                     print the meter's readings as they change, for MS
 *   xprobe change WINDOW TIMEOUT_MS COMMAND...  run COMMAND, return once the picture differs
 *                                              from what it was before COMMAND ran
 *   xprobe wait-still WINDOW QUIET_MS TIMEOUT_MS
 *                                              return once the picture has not changed for QUIET_MS
 *
 * WINDOW is an X window id (0x... or decimal). Exit status 0 on success, 1 on a timeout,
 * 2 on bad usage or a missing window. The waits poll the window's pixels every few
 * milliseconds: a screenshot through ImageMagick takes longer than a frame, too slow to
 * catch one reading of the meter or one turn of the club.
 *
 * The meter is read the way the game draws it: an 800 x 600 ortho over the client area,
 * the red bar from 15 units up to 15 + power * 0.8, in the column 15..55.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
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

static void SleepMs(double ms) {
    struct timespec t = {(time_t)(ms / 1000), (long)(fmod(ms, 1000.0) * 1e6)};
    nanosleep(&t, NULL);
}

static int Usage(void) {
    fprintf(stderr,
            "usage: xprobe close WINDOW | wait-frame WINDOW TIMEOUT_MS | power WINDOW |\n"
            "       wait-power WINDOW MIN TIMEOUT_MS |\n"
            "       meter WINDOW MS |\n"
            "       change WINDOW TIMEOUT_MS COMMAND... | wait-still WINDOW QUIET_MS TIMEOUT_MS\n");
    return 2;
}

/* The whole client area, or NULL when the window is gone or not viewable. */
static XImage* Grab(Display* display, Window window, int* width, int* height) {
    XWindowAttributes attributes;
    xError = 0;
    if (!XGetWindowAttributes(display, window, &attributes) || xError) return NULL;
    if (attributes.map_state != IsViewable) return NULL;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (xError) {
        if (image) XDestroyImage(image);
        return NULL;
    }
    *width = attributes.width;
    *height = attributes.height;
    return image;
}

static void Rgb(XImage* image, int x, int y, int* r, int* g, int* b) {
    unsigned long p = XGetPixel(image, x, y);
    *r = (int)((p & image->red_mask) * 255 / image->red_mask);
    *g = (int)((p & image->green_mask) * 255 / image->green_mask);
    *b = (int)((p & image->blue_mask) * 255 / image->blue_mask);
}

/* Power shown by the meter, rounded to its steps of 5; -1 if no meter can be read. */
static int ReadPower(Display* display, Window window) {
    int width, height;
    XImage* image = Grab(display, window, &width, &height);
    if (!image) return -1;
    double unitY = height / 600.0;
    int column = (int)(35 * width / 800.0);
    /* Up from the bar's foot (15 units) while the pixels are red: the last red row is its top. */
    int row = height - 1 - (int)(15.5 * unitY), topRow = -1;
    for (; row >= 0 && row >= height - (int)(100 * unitY); --row) {
        int r, g, b;
        Rgb(image, column, row, &r, &g, &b);
        if (!(r > g + 60 && r > b + 60)) break;
        topRow = row;
    }
    XDestroyImage(image);
    if (topRow < 0) return 0;
    double topUnits = (height - topRow) / unitY;
    int power = (int)lround((topUnits - 15.0) / 0.8 / 5.0) * 5;
    return power > 100 ? 100 : power;
}

/* Every frame draws the meter's translucent white frame over the black night in the
 * lower left; before the first frame the window shows black, or whatever was on screen
 * there. Below the red bar's foot the frame shows alone. */
static int WaitFrame(Display* display, Window window, double timeoutMs) {
    double end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        int width, height;
        XImage* image = Grab(display, window, &width, &height);
        if (!image) return 2;
        int r, g, b;
        Rgb(image, (int)(35 * width / 800.0), height - 1 - (int)(12 * height / 600.0), &r, &g, &b);
        XDestroyImage(image);
        if (r > 100 && r == g && g == b) return 0;
        SleepMs(5);
    }
    return 1;
}

static long Differences(XImage* a, XImage* b, int width, int height) {
    if (!a || !b) return width * height;
    long count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (XGetPixel(a, x, y) != XGetPixel(b, x, y)) ++count;
    return count;
}

static int WaitPower(Display* display, Window window, int minimum, double timeoutMs) {
    double end = NowMs() + timeoutMs;
    int sawBelow = 0, last = -2;
    /* The readings go to standard error, so a failed stroke shows what the meter did. */
    fprintf(stderr, "xprobe: meter");
    while (NowMs() < end) {
        int power = ReadPower(display, window);
        if (power != last) fprintf(stderr, " %d", power);
        last = power;
        if (power >= 0 && power < minimum) sawBelow = 1;
        if (sawBelow && power >= minimum) {
            fprintf(stderr, "\n");
            return 0;
        }
        SleepMs(2);
    }
    fprintf(stderr, " (timed out)\n");
    return 1;
}

static int Run(char** command) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    int status;
    if (waitpid(child, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static int Meter(Display* display, Window window, double ms) {
    double end = NowMs() + ms;
    int last = -2;
    while (NowMs() < end) {
        int power = ReadPower(display, window);
        if (power < 0) return 2;
        if (power != last) printf(last == -2 ? "%d" : " %d", power);
        last = power;
        SleepMs(2);
    }
    printf("\n");
    return 0;
}

/* The reference is taken before the command runs, so a change that comes quickly is not
 * missed (and then waited for in vain). */
static int Change(Display* display, Window window, double timeoutMs, char** command) {
    int width, height, w, h;
    XImage* before = Grab(display, window, &width, &height);
    if (!before) return 2;
    if (Run(command) != 0) {
        fprintf(stderr, "xprobe: %s failed\n", command[0]);
        XDestroyImage(before);
        return 2;
    }
    double end = NowMs() + timeoutMs;
    int result = 1;
    while (NowMs() < end && result == 1) {
        SleepMs(3);
        XImage* now = Grab(display, window, &w, &h);
        if (!now) {
            result = 2;
            break;
        }
        if (w != width || h != height || Differences(before, now, width, height) > 0) result = 0;
        XDestroyImage(now);
    }
    XDestroyImage(before);
    return result;
}

static int WaitStill(Display* display, Window window, double quietMs, double timeoutMs) {
    double start = NowMs(), end = start + timeoutMs, lastChange = start;
    int width, height, w, h;
    XImage* last = Grab(display, window, &width, &height);
    if (!last) return 2;
    while (NowMs() < end) {
        SleepMs(10);
        XImage* now = Grab(display, window, &w, &h);
        if (!now) {
            XDestroyImage(last);
            return 2;
        }
        if (w != width || h != height || Differences(last, now, width, height) > 0) {
            lastChange = NowMs();
            width = w;
            height = h;
        }
        XDestroyImage(last);
        last = now;
        if (NowMs() - lastChange >= quietMs) {
            XDestroyImage(last);
            return 0;
        }
    }
    XDestroyImage(last);
    return 1;
}

static int Close(Display* display, Window window) {
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)deleteWindow;
    event.xclient.data.l[1] = CurrentTime;
    xError = 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return xError ? 2 : 0;
}

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const char* command = argv[1];
    Window window = (Window)strtoul(argv[2], NULL, 0);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xprobe: cannot open display %s\n", XDisplayName(NULL));
        return 2;
    }
    XSetErrorHandler(OnXError);
    int status;
    if (!strcmp(command, "close") && argc == 3) {
        status = Close(display, window);
    } else if (!strcmp(command, "wait-frame") && argc == 4) {
        status = WaitFrame(display, window, atof(argv[3]));
    } else if (!strcmp(command, "power") && argc == 3) {
        int power = ReadPower(display, window);
        if (power >= 0) printf("%d\n", power);
        status = power >= 0 ? 0 : 2;
    } else if (!strcmp(command, "wait-power") && argc == 5) {
        status = WaitPower(display, window, atoi(argv[3]), atof(argv[4]));
    } else if (!strcmp(command, "meter") && argc == 4) {
        status = Meter(display, window, atof(argv[3]));
    } else if (!strcmp(command, "change") && argc >= 5) {
        status = Change(display, window, atof(argv[3]), argv + 4);
    } else if (!strcmp(command, "wait-still") && argc == 5) {
        status = WaitStill(display, window, atof(argv[3]), atof(argv[4]));
    } else {
        XCloseDisplay(display);
        return Usage();
    }
    if (status == 2)
        fprintf(stderr, "xprobe: %s: window %s gone or not viewable\n", command, argv[2]);
    XCloseDisplay(display);
    return status;
}
