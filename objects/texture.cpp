/*
 * Decodes a bitmap file into pixels, then builds a GL texture around them, going on without an
 * image when decoding fails.
 */
#include "objects/texture.h"

#include <GL/gl.h>

#include <string>

#include "platform/data_file.h"
#include "services/bitmap.h"

unsigned LoadTexture(const char* fileName, int wrap, const char* instead) {
    BitmapInfoHeader info;
    std::string why;
    std::unique_ptr<unsigned char[]> pixels = ReadBitmapFile(fileName, info, &why);
    // Reported once per file name, so loading the same bad file again is silent.
    if (!pixels) ReportUnusableFile(fileName, why, instead);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, drawn as untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // GL keeps its own copy of the pixels; the buffer goes when this returns.
    if (pixels)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, info.width, info.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     pixels.get());
    return texture;
}
