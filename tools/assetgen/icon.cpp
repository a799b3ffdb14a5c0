// The game's icon: the haunted house against a full moon, with a golf ball in
// front of it. One description drawn two ways: rasterised for the PNG sizes and
// written out as SVG for the scalable one.
#include "icon.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "detmath.h"

namespace assetgen {

namespace {

struct Colour {
    unsigned char r, g, b;
};

// Coordinates are in the unit square, y down, as in SVG.
struct Shape {
    enum Kind { circle, polygon, roundedRect } kind;
    std::vector<double> v;  // circle: cx cy r; polygon: x y pairs; roundedRect: x0 y0 x1 y1 radius
    Colour top, bottom;     // a vertical gradient over the shape's own extent
};

std::vector<Shape> Scene() {
    const Colour house{20, 15, 34};
    const Colour glow{255, 182, 64};
    return {
        // The night sky is the icon's frame: everything else is clipped to it.
        {Shape::roundedRect, {0.03, 0.03, 0.97, 0.97, 0.17}, {26, 20, 52}, {72, 48, 108}},
        // A big moon behind the roof, so the house reads as a silhouette even at 16 pixels.
        {Shape::circle, {0.55, 0.36, 0.25}, {250, 240, 190}, {228, 206, 140}},
        {Shape::circle, {0.50, 1.50, 0.74}, {52, 130, 58}, {28, 84, 34}},  // the lawn
        // Tower and spire, roof, body.
        {Shape::polygon,
         {0.19, 0.52, 0.19, 0.31, 0.255, 0.13, 0.32, 0.31, 0.32, 0.52},
         house,
         house},
        {Shape::polygon, {0.11, 0.51, 0.41, 0.25, 0.69, 0.51}, house, house},
        {Shape::polygon, {0.17, 0.49, 0.63, 0.49, 0.63, 0.81, 0.17, 0.81}, house, house},
        // Two lit windows and the open door.
        {Shape::polygon, {0.23, 0.56, 0.32, 0.56, 0.32, 0.65, 0.23, 0.65}, glow, glow},
        {Shape::polygon, {0.48, 0.56, 0.57, 0.56, 0.57, 0.65, 0.48, 0.65}, glow, glow},
        {Shape::polygon,
         {0.36, 0.81, 0.36, 0.70, 0.40, 0.66, 0.44, 0.70, 0.44, 0.81},
         glow,
         {230, 120, 30}},
        // The ball, lit from the moon's side.
        {Shape::circle, {0.77, 0.79, 0.135}, {236, 236, 230}, {176, 178, 184}},
        {Shape::circle, {0.79, 0.755, 0.07}, {255, 255, 255}, {246, 246, 240}},
    };
}

// The shape's own vertical extent, top then bottom: its gradient runs over it.
struct Span {
    double y0, y1;
};

Span Extent(const Shape& s) {
    switch (s.kind) {
        case Shape::circle:
            return {s.v[1] - s.v[2], s.v[1] + s.v[2]};
        case Shape::roundedRect:
            return {s.v[1], s.v[3]};
        case Shape::polygon:
            break;
    }
    Span span{1e9, -1e9};
    for (std::size_t i = 1; i < s.v.size(); i += 2) {
        span.y0 = std::min(span.y0, s.v[i]);
        span.y1 = std::max(span.y1, s.v[i]);
    }
    return span;
}

bool Inside(const Shape& s, double x, double y) {
    switch (s.kind) {
        case Shape::circle: {
            const double dx = x - s.v[0], dy = y - s.v[1];
            return dx * dx + dy * dy <= s.v[2] * s.v[2];
        }
        case Shape::roundedRect: {
            const double r = s.v[4];
            if (x < s.v[0] || x > s.v[2] || y < s.v[1] || y > s.v[3]) return false;
            const double cx = Clamp(x, s.v[0] + r, s.v[2] - r);
            const double cy = Clamp(y, s.v[1] + r, s.v[3] - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        }
        case Shape::polygon: {
            bool in = false;
            const std::size_t n = s.v.size() / 2;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = s.v[2 * i], yi = s.v[2 * i + 1];
                const double xj = s.v[2 * j], yj = s.v[2 * j + 1];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        }
    }
    return false;
}

void Paint(const Shape& s, double y, double rgb[3]) {
    const Span span = Extent(s);
    const double f = Clamp((y - span.y0) / (span.y1 - span.y0), 0.0, 1.0);
    rgb[0] = Mix(s.top.r, s.bottom.r, f);
    rgb[1] = Mix(s.top.g, s.bottom.g, f);
    rgb[2] = Mix(s.top.b, s.bottom.b, f);
}

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v * svgSize);
    return text;
}

}  // namespace

Bytes IconPixels(int size) {
    // Enough samples a pixel that the 16-pixel icon's edges are smooth.
    constexpr int samples = 8;
    const std::vector<Shape> scene = Scene();
    Bytes rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double sum[3] = {0, 0, 0};
            int covered = 0;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    const double x = (px + (i + 0.5) / samples) / size;
                    const double y = (py + (j + 0.5) / samples) / size;
                    if (!Inside(scene.front(), x, y)) continue;
                    const Shape* top = &scene.front();
                    for (const Shape& s : scene)
                        if (Inside(s, x, y)) top = &s;
                    double rgb[3];
                    Paint(*top, y, rgb);
                    for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
                    ++covered;
                }
            }
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] =
                    covered ? static_cast<unsigned char>(std::floor(sum[c] / covered + 0.5)) : 0;
            out[3] =
                static_cast<unsigned char>(std::floor(255.0 * covered / (samples * samples) + 0.5));
        }
    }
    return rgba;
}

std::string IconSvg() {
    const std::vector<Shape> scene = Scene();
    std::string defs, body;
    for (std::size_t n = 0; n < scene.size(); ++n) {
        const Shape& s = scene[n];
        std::string fill = Hex(s.top);
        if (s.top.r != s.bottom.r || s.top.g != s.bottom.g || s.top.b != s.bottom.b) {
            const Span span = Extent(s);
            const std::string id = "g" + std::to_string(n);
            defs += "<linearGradient id=\"" + id +
                    "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + Number(span.y0) +
                    "\" x2=\"0\" y2=\"" + Number(span.y1) + "\"><stop offset=\"0\" stop-color=\"" +
                    Hex(s.top) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(s.bottom) +
                    "\"/></linearGradient>\n";
            fill = "url(#" + id + ")";
        }
        std::string element;
        switch (s.kind) {
            case Shape::circle:
                element = "<circle cx=\"" + Number(s.v[0]) + "\" cy=\"" + Number(s.v[1]) +
                          "\" r=\"" + Number(s.v[2]) + "\"";
                break;
            case Shape::roundedRect:
                element = "<rect x=\"" + Number(s.v[0]) + "\" y=\"" + Number(s.v[1]) +
                          "\" width=\"" + Number(s.v[2] - s.v[0]) + "\" height=\"" +
                          Number(s.v[3] - s.v[1]) + "\" rx=\"" + Number(s.v[4]) + "\"";
                if (n == 0) defs += "<clipPath id=\"frame\">" + element + "/></clipPath>\n";
                break;
            case Shape::polygon:
                element = "<polygon points=\"";
                for (std::size_t i = 0; i < s.v.size(); i += 2)
                    element += (i ? " " : "") + Number(s.v[i]) + "," + Number(s.v[i + 1]);
                element += "\"";
                break;
        }
        body += "  " + element + " fill=\"" + fill + "\"/>\n";
    }
    const std::string size = std::to_string(svgSize);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
           "\" viewBox=\"0 0 " + size + " " + size + "\">\n<title>Gravemoor</title>\n<defs>\n" +
           defs + "</defs>\n<g clip-path=\"url(#frame)\">\n" + body + "</g>\n</svg>\n";
}

}  // namespace assetgen
