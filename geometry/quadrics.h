// Two of GLU's quadrics emitted as GLU emits them, vertex for vertex and
// normal for normal (the same sines and cosines, the same products, in the
// same float precision), with one difference: the normal of a fan's first
// vertex is given inside the fan, where GLU gives it just before. Mesa keeps
// a vertex given before any normal of its primitive apart, as a draw of
// positions alone, which wants a vertex program of its own when the first
// frame is drawn; given inside, the whole list is drawn with one.
#pragma once

// gluSphere with smooth normals pointing outward and no texture coordinates.
void EmitSphere(double radius, int slices, int stacks);
// gluDisk from the centre out to the radius, one ring, smooth normals, no texture.
void EmitDisk(double radius, int slices);
