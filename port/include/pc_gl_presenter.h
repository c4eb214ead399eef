// The OpenGL side of the game window: the entry points, the full-screen
// program with its filters, the frame and overlay textures, and read-back.
// Everything here needs the window's OpenGL context to be current.
#pragma once
#include "vnt/types.h"

// The filter that draws a texture as it is, alpha included (the overlay).
#define PC_GL_FILTER_PASS_THROUGH 99

// Loads the entry points and builds the program and the frame texture. A
// missing entry point or a shader that does not build ends the process.
void PcGlInit(void);

// Deletes what PcGlInit and the draws created (the context stays).
void PcGlShutdown(void);

// Replaces the frame texture's contents (RGBA bytes, rows top first); the
// texture is re-specified only when the size changes.
void PcGlUploadFrame(const void *rgba, int width, int height);

// The same for the overlay texture, created on first use, from 0xAARRGGBB
// words.
void PcGlUploadOverlay(const u32 *argb, int width, int height);

// Clears the drawable (drawWidth x drawHeight) to black and draws the frame
// texture into the viewport (x, y from the lower left corner) with the filter
// and colour correction; then, when withOverlay, blends the overlay texture
// over it.
void PcGlDraw(int drawWidth, int drawHeight, int x, int y, int width, int height, int filter,
              int colorCorrect, bool withOverlay);

// Reads the drawn picture (the back buffer, width x height from the lower
// left corner) as RGBA bytes, rows bottom first.
void PcGlReadPixels(int width, int height, void *rgba);

// The first pending OpenGL error (0 when none).
unsigned PcGlError(void);
