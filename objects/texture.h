// Textures made from the game's bitmaps.
#pragma once

// Makes a texture from a bitmap beside the program, leaves it bound with 2-D
// texturing on, filtered linearly and wrapping as asked (GL_REPEAT, GL_CLAMP).
// An unreadable bitmap gives a texture without an image, which GL draws as if
// there were no texture: the object shows plain, and play goes on. Standard
// error then says which file, why, and `instead`: what the player sees.
unsigned LoadTexture(const char* fileName, int wrap, const char* instead);
