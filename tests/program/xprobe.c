/* xprobe: what the program tests cannot do with xdotool and ImageMagick alone.
 *
 * Its commands are the table at the end of this file, each with its words and what it
 * does; xprobe alone prints them.
 *
 * WINDOW is an X window id (0x... or decimal). Exit status 0 on success, 1 on a timeout
 * (or a check that failed), 2 on bad usage or a missing window. The waits poll the window's pixels
 * every few milliseconds: a screenshot through ImageMagick takes longer than a frame, too slow to
 * catch one reading of the meter or one turn of the club.
 *
 * The meter is read the way the game draws it: an 800 x 600 ortho over the client area,
 * the red bar from 15 units up to 15 + power * 0.8, in the column 15..55.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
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

static int Meter(Display* display, Window window, double ms, const char* file) {
    double end = NowMs() + ms;
    int last = -2;
    while (NowMs() < end) {
        int power = ReadPower(display, window);
        if (power < 0) return 2;
        if (power != last) {
            printf(last == -2 ? "%d" : " %d", power);
            struct stat info;
            if (file) printf("@%lld", stat(file, &info) == 0 ? (long long)info.st_size : -1LL);
        }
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

/* A WM_PROTOCOLS message of the protocol named, as a window manager sends one; 0 once
 * the server has it, 2 when the window is gone. */
static int SendProtocol(Display* display, Window window, const char* protocol, long second,
                        long third) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, protocol, False);
    event.xclient.data.l[1] = second;
    event.xclient.data.l[2] = third;
    xError = 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return xError ? 2 : 0;
}

static int Close(Display* display, Window window) {
    return SendProtocol(display, window, "WM_DELETE_WINDOW", CurrentTime, 0);
}

static int Destroy(Display* display, Window window) {
    xError = 0;
    XDestroyWindow(display, window);
    XSync(display, False);
    return xError ? 2 : 0;
}

/* A window manager's ping: the client answers by sending it back to the root, where
 * SubstructureNotify hears it. The stamp tells our ping from any other. */
static int Ping(Display* display, Window window, double timeoutMs) {
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    /* Under 2^31: the 32 bits it travels in come back sign-extended. */
    const long stamp = (long)(getpid() % 1000000) * 1000 + (long)fmod(NowMs(), 1000.0);
    XSelectInput(display, root, SubstructureNotifyMask);
    if (SendProtocol(display, window, "_NET_WM_PING", stamp, (long)window) != 0) return 2;
    XEvent event;
    double end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                (Atom)event.xclient.data.l[0] == ping && event.xclient.data.l[1] == stamp &&
                (Window)event.xclient.data.l[2] == window)
                return 0;
        }
        SleepMs(5);
    }
    fprintf(stderr, "xprobe: no answer to the ping within %.0f ms\n", timeoutMs);
    return 1;
}

/* _NET_WM_ICON is width, height and the ARGB pixels, for each image in turn. */
static int Icon(Display* display, Window window, int size) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    xError = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                           1L << 24, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        xError)
        return 2;
    /* Format 32 comes as longs, whatever their size. */
    const unsigned long* words = (const unsigned long*)data;
    int status = type == XA_CARDINAL && format == 32 ? (size ? 1 : 0) : 1;
    for (unsigned long at = 0; status != 2 && type == XA_CARDINAL && at + 2 <= count;) {
        unsigned long w = words[at], h = words[at + 1];
        if (w == 0 || h == 0 || w * h > count - at - 2) {
            fprintf(stderr, "xprobe: _NET_WM_ICON: an image of %lu x %lu does not fit\n", w, h);
            status = 2;
            break;
        }
        if (!size) {
            printf("%lux%lu\n", w, h);
        } else if (w == (unsigned long)size && h == (unsigned long)size && status == 1) {
            printf("P7\nWIDTH %lu\nHEIGHT %lu\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                   w, h);
            for (unsigned long i = 0; i < w * h; ++i) {
                unsigned long p = words[at + 2 + i];
                putchar((int)(p >> 16 & 255));
                putchar((int)(p >> 8 & 255));
                putchar((int)(p & 255));
                putchar((int)(p >> 24 & 255));
            }
            status = 0;
        }
        at += 2 + w * h;
    }
    if (data) XFree(data);
    if (status == 1)
        fprintf(stderr, "xprobe: no icon%s in _NET_WM_ICON\n", size ? " of that size" : "");
    return status;
}

static int TrueColour(XImage* image) {
    return image->red_mask && image->green_mask && image->blue_mask;
}

static int Save(Display* display, Window window, const char* path) {
    int width, height;
    XImage* image = Grab(display, window, &width, &height);
    if (!image) return 2;
    FILE* file = TrueColour(image) ? fopen(path, "wb") : NULL;
    if (!file) {
        fprintf(stderr, "xprobe: cannot save the window to %s\n", path);
        XDestroyImage(image);
        return 1;
    }
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            Rgb(image, x, y, &r, &g, &b);
            fputc(r, file);
            fputc(g, file);
            fputc(b, file);
        }
    XDestroyImage(image);
    return fclose(file) == 0 ? 0 : 1;
}

/* The rectangles, in the window's coordinates, of the mapped windows stacked above the
 * window's own top-level window: what shows there is theirs. */
static int StackedOver(Display* display, Window window, XRectangle* out, int most) {
    Window root = DefaultRootWindow(display), top = window, parent, unused, *children = NULL;
    unsigned count = 0;
    for (;;) {
        if (!XQueryTree(display, top, &unused, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) break;
        top = parent;
    }
    int ox = 0, oy = 0, n = 0, seen = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &ox, &oy, &unused);
    if (!XQueryTree(display, root, &unused, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && n < most; ++i) {
        XWindowAttributes a;
        if (children[i] == top) seen = 1;
        if (!seen || children[i] == top || !XGetWindowAttributes(display, children[i], &a) ||
            a.map_state != IsViewable)
            continue;
        out[n].x = (short)(a.x - ox);
        out[n].y = (short)(a.y - oy);
        out[n].width = (unsigned short)(a.width + 2 * a.border_width);
        out[n].height = (unsigned short)(a.height + 2 * a.border_width);
        ++n;
    }
    if (children) XFree(children);
    return n;
}

static int Inside(const XRectangle* rects, int n, int x, int y) {
    for (int i = 0; i < n; ++i)
        if (x >= rects[i].x && y >= rects[i].y && x < rects[i].x + rects[i].width &&
            y < rects[i].y + rects[i].height)
            return 1;
    return 0;
}

static int WaitSame(Display* display, Window window, const char* path, double timeoutMs,
                    const XRectangle* leftOut) {
    FILE* file = fopen(path, "rb");
    int width = 0, height = 0, maxval = 0;
    if (!file || fscanf(file, "P6 %d %d %d", &width, &height, &maxval) != 3 || maxval != 255 ||
        fgetc(file) == EOF || width <= 0 || height <= 0) {
        fprintf(stderr, "xprobe: %s is no picture saved by xprobe\n", path);
        if (file) fclose(file);
        return 2;
    }
    unsigned char* want = malloc((size_t)width * height * 3);
    size_t got = fread(want, 3, (size_t)width * height, file);
    fclose(file);
    if (got != (size_t)width * height) {
        fprintf(stderr, "xprobe: %s is cut short\n", path);
        free(want);
        return 2;
    }
    double end = NowMs() + timeoutMs;
    long differ = -1;
    int w = 0, h = 0;
    while (NowMs() < end) {
        XImage* now = Grab(display, window, &w, &h);
        if (now && w == width && h == height && TrueColour(now)) {
            XRectangle over[33];
            int n = StackedOver(display, window, over, 32);
            if (leftOut) over[n++] = *leftOut;
            differ = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const unsigned char* p = want + ((size_t)y * width + x) * 3;
                    int r, g, b;
                    if (Inside(over, n, x, y)) continue;
                    Rgb(now, x, y, &r, &g, &b);
                    if (r != p[0] || g != p[1] || b != p[2]) ++differ;
                }
        }
        if (now) XDestroyImage(now);
        if (differ == 0) break;
        SleepMs(10);
    }
    free(want);
    if (differ == 0) return 0;
    if (differ < 0)
        fprintf(stderr, "xprobe: the window is %d x %d, not %d x %d, or not viewable\n", w, h,
                width, height);
    else
        fprintf(stderr, "xprobe: %ld pixels still differ from %s\n", differ, path);
    return 1;
}

/* A colour of the colormap given, or white. */
static unsigned long Magenta(Display* display, Colormap map) {
    XColor c;
    memset(&c, 0, sizeof c);
    c.red = c.blue = 65535;
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(display, map, &c) ? c.pixel : WhitePixel(display, DefaultScreen(display));
}

/* Without backing store, what the window showed under the cover is gone once the cover
 * is mapped (its own pixels stay on screen where the window had its), so that after it
 * goes the window shows its picture only if it draws it again. */
static int Cover(Display* display, Window window, double holdMs) {
    XWindowAttributes game;
    int x = 0, y = 0;
    const Window root = DefaultRootWindow(display);
    Window unused;
    xError = 0;
    if (!XGetWindowAttributes(display, window, &game) || xError || game.map_state != IsViewable)
        return 2;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &unused);
    XSetWindowAttributes a;
    memset(&a, 0, sizeof a);
    a.override_redirect = True;
    a.background_pixel = Magenta(display, DefaultColormap(display, DefaultScreen(display)));
    a.event_mask = ExposureMask;
    Window cover =
        XCreateWindow(display, root, x - 10, y - 10, (unsigned)game.width + 20,
                      (unsigned)game.height + 20, 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XMapRaised(display, cover);
    XEvent event;
    XWindowEvent(display, cover, ExposureMask, &event);  // mapped and painted
    SleepMs(holdMs);
    XDestroyWindow(display, cover);
    XSync(display, False);
    return 0;
}

/* The square in the middle of the window where the marker goes. */
static void MarkSquare(Display* display, Window window, XRectangle* square, Colormap* map) {
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    square->width = square->height = 40;
    square->x = (short)(a.width / 2 - 20);
    square->y = (short)(a.height / 2 - 20);
    *map = a.colormap;
}

/* Pixels of the square that are the marker's, and all of them. */
static long MarkerPixels(Display* display, Window window, const XRectangle* square,
                         unsigned long marker, long* all) {
    xError = 0;
    XImage* image = XGetImage(display, window, square->x, square->y, square->width, square->height,
                              AllPlanes, ZPixmap);
    XSync(display, False);
    *all = (long)square->width * square->height;
    if (!image || xError) {
        if (image) XDestroyImage(image);
        return -1;
    }
    long n = 0;
    for (int y = 0; y < square->height; ++y)
        for (int x = 0; x < square->width; ++x)
            if (XGetPixel(image, x, y) == marker) ++n;
    XDestroyImage(image);
    return n;
}

/* A swap draws the whole window: a frame drawn while the marker is up takes it away. */
static int Mark(Display* display, Window window, double stayMs) {
    XRectangle square;
    Colormap map;
    MarkSquare(display, window, &square, &map);
    const unsigned long marker = Magenta(display, map);
    GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, marker);
    XFillRectangle(display, window, gc, square.x, square.y, square.width, square.height);
    XFreeGC(display, gc);
    XSync(display, False);
    double start = NowMs();
    long all, left = MarkerPixels(display, window, &square, marker, &all);
    if (left < 0) return 2;
    if (left < all) {
        fprintf(stderr, "xprobe: the marker did not take (%ld of %ld pixels)\n", left, all);
        return 1;
    }
    while (NowMs() - start < stayMs) {
        SleepMs(10);
        left = MarkerPixels(display, window, &square, marker, &all);
        if (left < 0) return 2;
        if (left < all) {
            fprintf(stderr, "xprobe: the marker was drawn over after %.0f ms\n", NowMs() - start);
            return 1;
        }
    }
    return 0;
}

static int Unmarked(Display* display, Window window, double timeoutMs) {
    XRectangle square;
    Colormap map;
    MarkSquare(display, window, &square, &map);
    const unsigned long marker = Magenta(display, map);
    double end = NowMs() + timeoutMs;
    long all, left = -1;
    while (NowMs() < end) {
        left = MarkerPixels(display, window, &square, marker, &all);
        if (left < 0) return 2;
        if (left == 0) return 0;
        SleepMs(10);
    }
    fprintf(stderr, "xprobe: %ld pixels of the marker are still there\n", left);
    return 1;
}

static int GreenBox(Display* display, Window window) {
    int width, height;
    XImage* image = Grab(display, window, &width, &height);
    if (!image) return 2;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            Rgb(image, x, y, &r, &g, &b);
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

/* The viewable window of that caption anywhere in the tree (a window manager's frame
 * holds it), or 0. */
static Window FindViewable(Display* display, Window under, const char* caption) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = NULL;
        XWindowAttributes a;
        xError = 0;
        if (XFetchName(display, children[i], &name) && name && !strcmp(name, caption) &&
            XGetWindowAttributes(display, children[i], &a) && !xError && a.map_state == IsViewable)
            found = children[i];
        if (name) XFree(name);
        if (!found) found = FindViewable(display, children[i], caption);
    }
    if (children) XFree(children);
    return found;
}

static int KeyOnShow(Display* display, const char* caption, const char* keyName, double timeoutMs) {
    KeySym sym = XStringToKeysym(keyName);
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    int unused;
    if (!code || !XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
        fprintf(stderr, "xprobe: no key %s, or no XTEST\n", keyName);
        return 2;
    }
    double start = NowMs(), end = start + timeoutMs;
    Window found = 0;
    while (!(found = FindViewable(display, DefaultRootWindow(display), caption))) {
        if (NowMs() >= end) {
            fprintf(stderr, "xprobe: no viewable window \"%s\" within %.0f ms\n", caption,
                    timeoutMs);
            return 1;
        }
        SleepMs(1);
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    printf("0x%lx\n", found);
    return 0;
}

/* The title bar of the window's frame, from the screen: the rows of _NET_FRAME_EXTENTS
 * above the window, the frame's width. */
static XImage* TitleBar(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    long e[4] = {0, 0, 0, 0};
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &value) == Success &&
        value && format == 32 && count == 4)
        for (int i = 0; i < 4; ++i) e[i] = ((long*)value)[i];
    if (value) XFree(value);
    XWindowAttributes a;
    Window child;
    int x, y;
    xError = 0;
    if (e[2] <= 0 || !XGetWindowAttributes(display, window, &a) || xError ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return NULL;
    return XGetImage(display, DefaultRootWindow(display), x - (int)e[0], y - (int)e[2],
                     (unsigned)(a.width + e[0] + e[1]), (unsigned)e[2], AllPlanes, ZPixmap);
}

static void SetCaption(Display* display, Window window, const char* caption) {
    XStoreName(display, window, caption);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    (const unsigned char*)caption, (int)strlen(caption));
    XSync(display, False);
}

static int TitleInk(Display* display, Window window) {
    char* caption = NULL;
    if (!XFetchName(display, window, &caption) || !caption) return 2;
    XImage* with = TitleBar(display, window);
    SetCaption(display, window, "");
    SleepMs(500); /* for the window manager to draw its title bar again */
    XImage* without = TitleBar(display, window);
    SetCaption(display, window, caption);
    XFree(caption);
    int status = 2;
    if (with && without && with->width == without->width && with->height == without->height) {
        int left = -1, right = -1;
        long count = 0;
        for (int x = 0; x < with->width; ++x)
            for (int y = 0; y < with->height; ++y)
                if (XGetPixel(with, x, y) != XGetPixel(without, x, y)) {
                    if (left < 0) left = x;
                    right = x;
                    ++count;
                }
        printf("%d %ld\n", right < 0 ? 0 : right - left + 1, count);
        status = 0;
    }
    if (with) XDestroyImage(with);
    if (without) XDestroyImage(without);
    return status;
}

static int Titled(Display* display, Window owner, const char* caption, int width, int height) {
    Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, (unsigned)width,
                                   (unsigned)height, 0, 0, 0x383635);
    SetCaption(display, w, caption);
    XSetTransientForHint(display, w, owner);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, w, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, (unsigned char*)&dialog, 1);
    XSizeHints size = {0};
    size.flags = PMinSize | PMaxSize;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    XSetWMNormalHints(display, w, &size);
    long motif[5] = {1, (1 << 2) | (1 << 5), 0, 0, 0};
    Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, w, hints, hints, 32, PropModeReplace, (unsigned char*)motif, 5);
    XMapWindow(display, w);
    XSync(display, False);
    printf("0x%lx\n", w);
    fflush(stdout);
    for (;;) pause();
    return 0;
}

/* A size the server never gave the window. */
static int SendConfigure(Display* display, Window window, int width, int height) {
    XWindowAttributes a;
    xError = 0;
    if (!XGetWindowAttributes(display, window, &a) || xError) return 2;
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = a.x;
    event.xconfigure.y = a.y;
    event.xconfigure.width = width;
    event.xconfigure.height = height;
    XSendEvent(display, window, False, StructureNotifyMask, &event);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return xError ? 2 : 0;
}

/* Property changes on the root, each a PropertyNotify to every client that listens there. */
static int Storm(Display* display, Window window, double ms) {
    XWindowAttributes a;
    xError = 0;
    if (!XGetWindowAttributes(display, window, &a) || xError) return 2;
    const Atom name = XInternAtom(display, "GRAVEMOOR_STORM", False);
    double end = NowMs() + ms;
    long changes = 0;
    while (NowMs() < end) {
        for (int i = 0; i < 100; ++i, ++changes)
            XChangeProperty(display, a.root, name, XA_CARDINAL, 32, PropModeReplace,
                            (const unsigned char*)&changes, 1);
        XSync(display, False); /* at the server's pace, not ahead of it */
    }
    XDeleteProperty(display, a.root, name);
    XSync(display, False);
    printf("%ld\n", changes);
    return 0;
}

/* A drag source dies as it drags: every message names it as the source. The id is one of
 * ours that no window was ever made with. */
static int DeadDrag(Display* display, Window window) {
    const Window dead = XAllocID(display);
    const char* names[] = {"XdndEnter", "XdndPosition", "XdndDrop"};
    for (int i = 0; i < 3; ++i) {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, names[i], False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)dead;
        if (i == 0) {
            /* Version 5, and more than three types: the list is to be read from the source. */
            event.xclient.data.l[1] = (5L << 24) | 1;
            event.xclient.data.l[2] = (long)XInternAtom(display, "text/uri-list", False);
        } else if (i == 1) {
            event.xclient.data.l[2] = (100L << 16) | 100; /* the pointer on the root */
            event.xclient.data.l[3] = CurrentTime;
            event.xclient.data.l[4] = (long)XInternAtom(display, "XdndActionCopy", False);
        } else {
            event.xclient.data.l[2] = CurrentTime;
        }
        xError = 0;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
        if (xError) return 2;
    }
    return 0;
}

/* A colour's 16 bits to 8, as ImageMagick scales them. */
static unsigned char ToEight(unsigned long sixteen) {
    return (unsigned char)(((sixteen + 128) - ((sixteen + 128) >> 8)) >> 8);
}

/* The window's picture, 8 bits a channel (RGB, row after row), as ImageMagick's import
 * takes a window: a TrueColor pixel by its masks (Rgb: a 5-bit red of 4 is 32), a pixel
 * of a screen of few colours by its colour in the colormap. NULL when the window is gone
 * or not viewable, or its visual is neither. */
static unsigned char* WindowRgb(Display* display, Window window, int* width, int* height) {
    XWindowAttributes a;
    xError = 0;
    if (!XGetWindowAttributes(display, window, &a) || xError) return NULL;
    const int mapped = a.visual->class != TrueColor;
    if (mapped && a.depth > 16) return NULL;
    const unsigned long entries = mapped ? 1UL << a.depth : 0;
    XColor* colours = mapped ? calloc(entries, sizeof *colours) : NULL;
    if (mapped && !colours) return NULL;
    for (unsigned long i = 0; i < entries; ++i) colours[i].pixel = i;
    if (mapped) XQueryColors(display, a.colormap, colours, (int)entries);
    XImage* image = Grab(display, window, width, height);
    unsigned char* rgb = image ? malloc((size_t)*width * *height * 3) : NULL;
    for (int y = 0; rgb && y < *height; ++y)
        for (int x = 0; x < *width; ++x) {
            unsigned char* out = rgb + ((size_t)y * *width + x) * 3;
            int r, g, b;
            if (mapped) {
                const XColor* c = &colours[XGetPixel(image, x, y) % entries];
                r = ToEight(c->red), g = ToEight(c->green), b = ToEight(c->blue);
            } else {
                Rgb(image, x, y, &r, &g, &b);
            }
            out[0] = (unsigned char)r, out[1] = (unsigned char)g, out[2] = (unsigned char)b;
        }
    if (image) XDestroyImage(image);
    free(colours);
    return rgb;
}

/* What of a box's picture reads as text: "STRIP RUNS TALLEST PIXELS RIGHT TOP...". The
 * background is the colour of its lower left corner. STRIP: the rows at its top whose
 * left edge is not that colour, the title strip a box draws where no window manager
 * does. Text: pixels whose brightness stands off the background's by 125 of 255 or more
 * (the W3C's rule for readable text); PIXELS counts them, RIGHT is the rightmost column
 * that has one (-1 if none). RUNS: the runs of rows that hold text, one row without it
 * inside a run (an anti-aliased stroke too faint to count), the first row of each
 * (TOP...); TALLEST the rows of the tallest. With FILE, the picture measured as a PPM. */
static int BoxText(Display* display, Window window, const char* path) {
    int width, height;
    unsigned char* rgb = WindowRgb(display, window, &width, &height);
    if (!rgb) return 2;
    const size_t count = (size_t)width * height;
    double* light = malloc(count * sizeof *light);
    char* text = calloc((size_t)height + 1, 1);
    int* tops = malloc((size_t)height * sizeof *tops);
    if (!light || !text || !tops) {
        free(rgb);
        free(light);
        free(text);
        free(tops);
        return 2;
    }
    for (size_t i = 0; i < count; ++i)
        light[i] = 0.299 * rgb[i * 3] + 0.587 * rgb[i * 3 + 1] + 0.114 * rgb[i * 3 + 2];
    const size_t corner = (size_t)(height - 1) * width;
    const double panel = light[corner];
    int strip = 0;
    while (strip < height && memcmp(rgb + (size_t)strip * width * 3, rgb + corner * 3, 3) != 0)
        ++strip;
    long ink = 0;
    int last = 0, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double l = light[(size_t)y * width + x];
            if (l - panel >= 125 || panel - l >= 125) {
                ++ink;
                text[y] = 1;
                if (y > last) last = y;
                if (x > right) right = x;
            }
        }
    int runs = 0, tallest = 0, run = 0;
    for (int y = 0; y <= last; ++y) {
        const int above = y >= 1 && text[y - 1], twoAbove = y >= 2 && text[y - 2];
        if (!text[y] && !(above && text[y + 1])) continue;
        if (!above && !twoAbove) {
            tops[runs++] = y;
            run = 0;
        }
        if (++run > tallest) tallest = run;
    }
    printf("%d %d %d %ld %d", strip, runs, tallest, ink, right);
    for (int i = 0; i < runs; ++i) printf(" %d", tops[i]);
    printf("\n");
    int status = 0;
    if (path) {
        FILE* file = fopen(path, "wb");
        if (!file || fprintf(file, "P6\n%d %d\n255\n", width, height) < 0 ||
            fwrite(rgb, 3, count, file) != count) {
            fprintf(stderr, "xprobe: cannot write %s\n", path);
            status = 1;
        }
        if (file && fclose(file) != 0) status = 1;
    }
    free(rgb);
    free(light);
    free(text);
    free(tops);
    return status;
}

/* --- The commands. A command that takes more than the window, or a time, is given the
 * words after its name: the window (or what stands in its place) first. */

static int PowerCommand(Display* d, Window w, char** a) {
    (void)a;
    int power = ReadPower(d, w);
    if (power >= 0) printf("%d\n", power);
    return power >= 0 ? 0 : 2;
}
static int WaitPowerCommand(Display* d, Window w, char** a) {
    return WaitPower(d, w, atoi(a[1]), atof(a[2]));
}
static int MeterCommand(Display* d, Window w, char** a) {
    return Meter(d, w, atof(a[1]), a[2]);
}
static int ChangeCommand(Display* d, Window w, char** a) {
    return Change(d, w, atof(a[1]), a + 2);
}
static int WaitStillCommand(Display* d, Window w, char** a) {
    return WaitStill(d, w, atof(a[1]), atof(a[2]));
}
static int IconCommand(Display* d, Window w, char** a) {
    return Icon(d, w, a[1] ? atoi(a[1]) : 0);
}
static int SaveCommand(Display* d, Window w, char** a) {
    return Save(d, w, a[1]);
}
static int WaitSameCommand(Display* d, Window w, char** a) {
    return WaitSame(d, w, a[1], atof(a[2]), NULL);
}
static int WaitSameOutsideCommand(Display* d, Window w, char** a) {
    XRectangle out = {(short)atoi(a[3]), (short)atoi(a[4]), (unsigned short)atoi(a[5]),
                      (unsigned short)atoi(a[6])};
    return WaitSame(d, w, a[1], atof(a[2]), &out);
}
static int KeyOnShowCommand(Display* d, Window w, char** a) {
    (void)w;
    return KeyOnShow(d, a[0], a[1], atof(a[2]));
}
static int TitledCommand(Display* d, Window w, char** a) {
    return Titled(d, w, a[1], atoi(a[2]), atoi(a[3]));
}
static int ConfigureCommand(Display* d, Window w, char** a) {
    return SendConfigure(d, w, atoi(a[1]), atoi(a[2]));
}
static int BoxTextCommand(Display* d, Window w, char** a) {
    return BoxText(d, w, a[1]);
}

/* NAME, its words, how many at least and at most (-1: any more), what runs it (one of
 * the three: the window alone, the window and a time in ms, or the words), and what it
 * does. */
static const struct Command {
    const char* name;
    const char* words;
    int least, most;
    int (*alone)(Display*, Window);
    int (*timed)(Display*, Window, double);
    int (*run)(Display*, Window, char**);
    const char* what;
} commands[] = {
    {"close", "WINDOW", 1, 1, Close, NULL, NULL, "ask the window to close (WM_DELETE_WINDOW)"},
    {"wait-frame", "WINDOW TIMEOUT_MS", 2, 2, NULL, WaitFrame, NULL,
     "return once the game has drawn a frame"},
    {"power", "WINDOW", 1, 1, NULL, NULL, PowerCommand, "print the power meter's reading, 0..100"},
    {"wait-power", "WINDOW MIN TIMEOUT_MS", 3, 3, NULL, NULL, WaitPowerCommand,
     "return once the meter has risen to MIN or more"},
    {"meter", "WINDOW MS [FILE]", 2, 3, NULL, NULL, MeterCommand,
     "print the meter's readings as they change, for MS; with FILE, each as READING@SIZE, the "
     "file's size when the reading was first seen (a recording's length then)"},
    {"change", "WINDOW TIMEOUT_MS COMMAND...", 3, -1, NULL, NULL, ChangeCommand,
     "run COMMAND, return once the picture differs from what it was before COMMAND ran"},
    {"wait-still", "WINDOW QUIET_MS TIMEOUT_MS", 3, 3, NULL, NULL, WaitStillCommand,
     "return once the picture has not changed for QUIET_MS"},
    {"destroy", "WINDOW", 1, 1, Destroy, NULL, NULL, "destroy the window, as another program may"},
    {"ping", "WINDOW TIMEOUT_MS", 2, 2, NULL, Ping, NULL,
     "send _NET_WM_PING, return once it is answered"},
    {"icon", "WINDOW [SIZE]", 1, 2, NULL, NULL, IconCommand,
     "print the sizes in _NET_WM_ICON, or write the image of that size as a PAM (RGB_ALPHA) to "
     "standard output"},
    {"save", "WINDOW FILE", 2, 2, NULL, NULL, SaveCommand, "write the window's picture as a PPM"},
    {"wait-same", "WINDOW FILE TIMEOUT_MS", 3, 3, NULL, NULL, WaitSameCommand,
     "return once the picture is FILE's again, where no other window is stacked over it (a box)"},
    {"wait-same-outside", "WINDOW FILE TIMEOUT_MS X Y W H", 7, 7, NULL, NULL,
     WaitSameOutsideCommand,
     "wait-same, the rectangle given (the window's coordinates) left out as well"},
    {"cover", "WINDOW HOLD_MS", 2, 2, NULL, Cover, NULL,
     "map a window over it (and a margin round it), and take it away after HOLD_MS"},
    {"mark", "WINDOW STAY_MS", 2, 2, NULL, Mark, NULL,
     "paint a magenta square in the middle of the window; return once it has stayed for "
     "STAY_MS, 1 if it was drawn over before"},
    {"unmarked", "WINDOW TIMEOUT_MS", 2, 2, NULL, Unmarked, NULL,
     "return once no pixel of the square is magenta"},
    {"green-box", "WINDOW", 1, 1, GreenBox, NULL, NULL,
     "\"LEFT TOP RIGHT BOTTOM\": the box round the course's green pixels in the client area "
     "(\"none\" if none)"},
    {"key-on-show", "CAPTION KEYSYM TIMEOUT_MS", 3, 3, NULL, NULL, KeyOnShowCommand,
     "the moment a window of that caption is viewable, press and release the key (XTEST, to "
     "the focus)"},
    {"title-ink", "WINDOW", 1, 1, TitleInk, NULL, NULL,
     "\"WIDTH COUNT\": the columns and pixels of the window's title bar (its frame above it) "
     "that its caption draws, found by taking the caption away a moment"},
    {"titled", "OWNER CAPTION WIDTH HEIGHT", 4, 4, NULL, NULL, TitledCommand,
     "map a fixed-size dialog with that caption, transient for OWNER, print its id, and keep "
     "it up until killed"},
    {"configure", "WINDOW WIDTH HEIGHT", 3, 3, NULL, NULL, ConfigureCommand,
     "send the window a ConfigureNotify of that size, as a window manager sends one (to every "
     "client that hears of its changes), and one to its maker alone"},
    {"storm", "WINDOW MS", 2, 2, NULL, Storm, NULL,
     "change a property of the window's root as fast as the server takes it, for MS; print "
     "how many"},
    {"xdnd", "WINDOW", 1, 1, DeadDrag, NULL, NULL,
     "a drag over the window from a source that does not exist: XdndEnter (a long type list), "
     "XdndPosition, XdndDrop, each naming a window no client has"},
    {"box-text", "WINDOW [FILE]", 1, 2, NULL, NULL, BoxTextCommand,
     "\"STRIP RUNS TALLEST PIXELS RIGHT TOP...\": what of a box's picture reads as text (see "
     "BoxText); with FILE, the picture measured, as a PPM"},
};

/* The table, each command's words on a line and what it does below them. */
static int Usage(void) {
    fprintf(stderr, "usage: xprobe COMMAND WORDS..., the commands:\n");
    for (size_t i = 0; i < sizeof commands / sizeof *commands; ++i) {
        fprintf(stderr, "  xprobe %s %s\n", commands[i].name, commands[i].words);
        /* what it does, in lines of at most 80 columns under the name */
        const char* at = commands[i].what;
        while (*at) {
            int n = (int)strlen(at);
            if (n > 74) {
                n = 74;
                while (n > 0 && at[n] != ' ') --n;
                if (n == 0) n = 74; /* a word that long is cut */
            }
            fprintf(stderr, "      %.*s\n", n, at);
            at += n;
            while (*at == ' ') ++at;
        }
    }
    return 2;
}

int main(int argc, char** argv) {
    const struct Command* command = NULL;
    for (size_t i = 0; argc >= 2 && i < sizeof commands / sizeof *commands; ++i)
        if (!strcmp(argv[1], commands[i].name)) command = &commands[i];
    const int words = argc - 2;
    if (!command || words < command->least || (command->most >= 0 && words > command->most))
        return Usage();
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xprobe: cannot open display %s\n", XDisplayName(NULL));
        return 2;
    }
    XSetErrorHandler(OnXError);
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    const int status = command->alone   ? command->alone(display, window)
                       : command->timed ? command->timed(display, window, atof(argv[3]))
                                        : command->run(display, window, argv + 2);
    if (status == 2)
        fprintf(stderr, "xprobe: %s: window %s gone or not viewable\n", command->name, argv[2]);
    XCloseDisplay(display);
    return status;
}
