// The OpenGL 3.3 core presenter: our own small set of entry points, loaded by
// name through SDL, and one full-screen program that draws a texture with one
// of five filters and an optional colour correction.
#include "pc_gl_presenter.h"

#include <SDL.h>

#include "pc_fatal.h"

// Keeps a game frame and an optional overlay in two textures and draws each as a four-vertex strip
// that fills a viewport rectangle. PcGlInit has to run first with an OpenGL context current, since
// it fills the entry table and creates the program, vertex array and frame texture that uploads
// and draws rely on. Uploads remember the texture sizes in statics, and PcGlDraw hands them to the
// shader, so a draw before the first frame upload only clears. Uploads and draws leave the frame
// texture bound. Nothing here swaps buffers.
typedef unsigned GLenum;
typedef unsigned GLuint;
typedef unsigned GLbitfield;
typedef int GLint;
typedef int GLsizei;
typedef float GLfloat;
typedef char GLchar;

enum : GLenum
{
    GL_TRIANGLE_STRIP = 0x0005,
    GL_SRC_ALPHA = 0x0302,
    GL_ONE_MINUS_SRC_ALPHA = 0x0303,
    GL_BACK = 0x0405,
    GL_BLEND = 0x0BE2,
    GL_UNPACK_ROW_LENGTH = 0x0CF2,
    GL_UNPACK_ALIGNMENT = 0x0CF5,
    GL_PACK_ROW_LENGTH = 0x0D02,
    GL_PACK_ALIGNMENT = 0x0D05,
    GL_TEXTURE_2D = 0x0DE1,
    GL_UNSIGNED_BYTE = 0x1401,
    GL_RGBA = 0x1908,
    GL_NEAREST = 0x2600,
    GL_LINEAR = 0x2601,
    GL_TEXTURE_MAG_FILTER = 0x2800,
    GL_TEXTURE_MIN_FILTER = 0x2801,
    GL_TEXTURE_WRAP_S = 0x2802,
    GL_TEXTURE_WRAP_T = 0x2803,
    GL_COLOR_BUFFER_BIT = 0x4000,
    GL_RGBA8 = 0x8058,
    GL_BGRA = 0x80E1,
    GL_CLAMP_TO_EDGE = 0x812F,
    GL_TEXTURE0 = 0x84C0,
    GL_FRAGMENT_SHADER = 0x8B30,
    GL_VERTEX_SHADER = 0x8B31,
    GL_COMPILE_STATUS = 0x8B81,
    GL_LINK_STATUS = 0x8B82,
};

// name, result, parameters
#define PC_GL_FUNCTIONS(X)                                                           \
    X(GetError, GLenum, (void))                                                      \
    X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))                              \
    X(ClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                        \
    X(Clear, void, (GLbitfield))                                                     \
    X(Enable, void, (GLenum))                                                        \
    X(Disable, void, (GLenum))                                                       \
    X(BlendFunc, void, (GLenum, GLenum))                                             \
    X(PixelStorei, void, (GLenum, GLint))                                            \
    X(ReadBuffer, void, (GLenum))                                                    \
    X(ReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *))    \
    X(GenTextures, void, (GLsizei, GLuint *))                                        \
    X(DeleteTextures, void, (GLsizei, const GLuint *))                               \
    X(BindTexture, void, (GLenum, GLuint))                                           \
    X(ActiveTexture, void, (GLenum))                                                 \
    X(TexParameteri, void, (GLenum, GLenum, GLint))                                  \
    X(TexImage2D, void,                                                              \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void *)) \
    X(TexSubImage2D, void,                                                           \
      (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void *)) \
    X(CreateShader, GLuint, (GLenum))                                                \
    X(ShaderSource, void, (GLuint, GLsizei, const GLchar *const *, const GLint *))   \
    X(CompileShader, void, (GLuint))                                                 \
    X(GetShaderiv, void, (GLuint, GLenum, GLint *))                                  \
    X(GetShaderInfoLog, void, (GLuint, GLsizei, GLsizei *, GLchar *))                \
    X(DeleteShader, void, (GLuint))                                                  \
    X(CreateProgram, GLuint, (void))                                                 \
    X(AttachShader, void, (GLuint, GLuint))                                          \
    X(LinkProgram, void, (GLuint))                                                   \
    X(GetProgramiv, void, (GLuint, GLenum, GLint *))                                 \
    X(GetProgramInfoLog, void, (GLuint, GLsizei, GLsizei *, GLchar *))               \
    X(DeleteProgram, void, (GLuint))                                                 \
    X(UseProgram, void, (GLuint))                                                    \
    X(GetUniformLocation, GLint, (GLuint, const GLchar *))                           \
    X(Uniform1i, void, (GLint, GLint))                                               \
    X(Uniform2f, void, (GLint, GLfloat, GLfloat))                                    \
    X(GenVertexArrays, void, (GLsizei, GLuint *))                                    \
    X(DeleteVertexArrays, void, (GLsizei, const GLuint *))                           \
    X(BindVertexArray, void, (GLuint))                                               \
    X(DrawArrays, void, (GLenum, GLint, GLsizei))

// Turns one list entry into a function pointer member without the gl prefix: X(Clear, void,
// (GLbitfield)) becomes void (*Clear)(GLbitfield).
#define PC_GL_DECLARE(name, result, params) result(*name) params;
// Members and loading both come from PC_GL_FUNCTIONS, so a new entry point needs one new list line
// and nothing else.
struct GlApi
{
    PC_GL_FUNCTIONS(PC_GL_DECLARE)
};
#undef PC_GL_DECLARE

// Static storage starts as null pointers, which PcGlShutdown and PcGlError take to mean that
// nothing was loaded. Shutdown leaves the pointers filled.
static GlApi gl;

// Works without a vertex buffer: IDs 0 to 3 give corners (0,0), (1,0), (0,1), (1,1), which a
// triangle strip joins into a rectangle. ID 2 lands at clip position (-1,1), the top left, with uv
// (0,0).
static const char kVertexShader[] = R"(#version 330 core
out vec2 uv;
void main()
{
    // Vertices 0-3 are the corners of the screen; the texture's first row is
    // the top line.
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// t is a position in texels. Sharp and Crt sample through Linear, so the frame texture must use
// linear sampling. At 4x, Sharp's region is 0.375 and the pixel offsets -0.375 to 0.375 all snap
// to the texel centre; fractional scales blend at the border. Lcd fades in from nothing at 2x to
// full strength at 5x. Crt weights two neighbouring lines in linear light and also catches any
// unlisted filter number. Mode 99 returns early, the one path that keeps the texture's alpha and
// skips colour correction.
static const char kFragmentShader[] = R"(#version 330 core
in vec2 uv;
out vec4 color;
uniform sampler2D tex;
uniform vec2 tex_size;
uniform vec2 out_size;
uniform int filter_mode;
uniform int color_correct;

vec4 TexelAt(vec2 t)
{
    return texelFetch(tex, ivec2(clamp(floor(t), vec2(0.0), tex_size - 1.0)), 0);
}

vec3 Linear(vec2 t)
{
    return texture(tex, t / tex_size).rgb;
}

// Texel centres everywhere except the last screen pixel before the next
// texel, which is blended.
vec3 Sharp(vec2 t)
{
    vec2 scale = out_size / tex_size;
    vec2 f = fract(t) - 0.5;
    vec2 region = max(0.5 - 0.5 / scale, vec2(0.0));
    return Linear(floor(t) + (f - clamp(f, -region, region)) * scale + 0.5);
}

vec3 Lcd(vec2 t)
{
    vec3 base = Sharp(t);
    vec2 p = fract(t);
    vec2 edges = smoothstep(0.0, 0.14, p) * (1.0 - smoothstep(0.86, 1.0, p));
    float grid = edges.x * edges.y;
    vec3 stripe = vec3(0.55);
    stripe[min(int(p.x * 3.0), 2)] = 1.0;
    vec3 lit = base * stripe * mix(0.62, 1.0, grid) * 1.32;
    float strength = clamp((out_size.y / tex_size.y - 2.0) / 3.0, 0.0, 1.0);
    return mix(base, lit, strength);
}

vec3 Crt(vec2 t)
{
    float y = t.y - 0.5;
    float line = floor(y);
    float d = y - line;
    float x = floor(t.x) + 0.5;
    vec3 upper = pow(Linear(vec2(x, line + 0.5)), vec3(2.2));
    vec3 lower = pow(Linear(vec2(x, line + 1.5)), vec3(2.2));
    vec3 c = upper * exp(-d * d / 0.09) + lower * exp(-(1.0 - d) * (1.0 - d) / 0.09);
    vec3 mask = vec3(0.7);
    mask[int(mod(gl_FragCoord.x, 3.0))] = 1.0;
    return pow(clamp(c * mask * 1.45, 0.0, 1.0), vec3(1.0 / 2.2));
}

vec3 HandheldColors(vec3 c)
{
    c = c * c;
    c = vec3(dot(c, vec3(0.80, 0.18, 0.02)), dot(c, vec3(0.10, 0.78, 0.12)),
             dot(c, vec3(0.12, 0.14, 0.74)));
    return pow(c, vec3(1.0 / 2.2)) * 0.98;
}

void main()
{
    vec2 t = uv * tex_size;
    if (filter_mode == 99)
    {
        color = TexelAt(t);
        return;
    }
    vec3 c;
    if (filter_mode == 0)
        c = TexelAt(t).rgb;
    else if (filter_mode == 1)
        c = Sharp(t);
    else if (filter_mode == 2)
        c = Linear(t);
    else if (filter_mode == 3)
        c = Lcd(t);
    else
        c = Crt(t);
    if (color_correct != 0)
        c = HandheldColors(c);
    color = vec4(c, 1.0);
}
)";

static GLuint sProgram;
static GLuint sVao;
static GLuint sTexture;
// Stays 0 until the first PcGlUploadOverlay, and PcGlDraw skips the overlay while it is 0.
static GLuint sOverlayTexture;
// Size of the storage last given to sTexture. Zero means no storage yet, which forces a full
// specification on the next upload and keeps PcGlDraw from drawing.
static int sTexW, sTexH;
static int sOverlayW, sOverlayH;
// Uniform locations belong to the linked program, so BuildProgram has to fetch them again whenever
// it builds a new one.
static GLint uTexSize, uOutSize, uFilter, uColor;

static void *LoadEntry(const char *name)
{
    void *entry = SDL_GL_GetProcAddress(name);
    // Stopping here names the missing function at start-up; otherwise the first call through a
    // null pointer would crash much later.
    if (entry == nullptr)
        PcFatal("OpenGL function %s is missing", name);
    return entry;
}

static void LoadEntries(void)
{
// Pastes the prefix back on for the lookup: the entry Clear loads "glClear" and casts it to the
// exact type of its member.
#define PC_GL_LOAD(name, result, params) \
    gl.name = reinterpret_cast<result(*) params>(LoadEntry("gl" #name));
    PC_GL_FUNCTIONS(PC_GL_LOAD)
#undef PC_GL_LOAD
}

// Ends the process with the build log when a shader or the program did not
// build.
static void EnsureBuilt(GLuint object, GLenum status, void (*query)(GLuint, GLenum, GLint *),
                        void (*readLog)(GLuint, GLsizei, GLsizei *, GLchar *))
{
    // Starts as failure, so a query that writes nothing is treated as a failed build.
    GLint ok = 0;
    query(object, status, &ok);
    if (ok)
        return;
    // Zero-filled so the message is a terminated string even when the driver writes no log. Longer
    // logs are cut to 2047 characters by the size passed in.
    char log[2048] = {};
    readLog(object, sizeof(log), nullptr, log);
    PcFatal("shader compile failed:\n%s", log);
}

static GLuint CompileShader(GLenum kind, const char *source)
{
    GLuint shader = gl.CreateShader(kind);
    // A null length array tells OpenGL that the single source string is null-terminated.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    EnsureBuilt(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog);
    return shader;
}

static void BuildProgram(void)
{
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    sProgram = gl.CreateProgram();
    gl.AttachShader(sProgram, vertex);
    gl.AttachShader(sProgram, fragment);
    gl.LinkProgram(sProgram);
    // Shaders still attached are only flagged for deletion and go away with the program, so
    // PcGlShutdown has no shader names to release.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    EnsureBuilt(sProgram, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog);
    // Uniform calls write to the program in use, so this must precede setting the sampler. Unit 0
    // matches the GL_TEXTURE0 that PcGlInit activates.
    gl.UseProgram(sProgram);
    gl.Uniform1i(gl.GetUniformLocation(sProgram, "tex"), 0);
    uTexSize = gl.GetUniformLocation(sProgram, "tex_size");
    uOutSize = gl.GetUniformLocation(sProgram, "out_size");
    uFilter = gl.GetUniformLocation(sProgram, "filter_mode");
    uColor = gl.GetUniformLocation(sProgram, "color_correct");
}

// Returns the new texture bound but without storage. Only level 0 is ever uploaded, so the
// minifying filter must be one without mipmaps; the default would leave the texture incomplete.
// Clamping keeps linear sampling at an edge from mixing in the opposite edge.
static GLuint MakeTexture(GLint sampling)
{
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void PcGlInit(void)
{
    LoadEntries();
    BuildProgram();
    gl.GenVertexArrays(1, &sVao);
    // The core profile refuses to draw without a bound vertex array, even though the vertex shader
    // reads no attributes.
    gl.BindVertexArray(sVao);
    gl.ActiveTexture(GL_TEXTURE0);
    sTexture = MakeTexture(GL_LINEAR);
    // Forgetting old sizes matters when the presenter starts again: a matching size would send the
    // first upload to TexSubImage2D on a texture that has no storage.
    sTexW = sTexH = 0;
    sOverlayTexture = 0;
    sOverlayW = sOverlayH = 0;
    // Alignment 1 and row length 0 mean rows follow each other without padding, so every buffer
    // uploaded or read back is exactly width * height * 4 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void PcGlShutdown(void)
{
    // Makes shutdown a no-op when the entries were never loaded.
    if (gl.DeleteProgram == nullptr)
        return;
    gl.DeleteTextures(1, &sTexture);
    if (sOverlayTexture != 0)
        gl.DeleteTextures(1, &sOverlayTexture);
    gl.DeleteVertexArrays(1, &sVao);
    gl.DeleteProgram(sProgram);
    sProgram = sVao = sTexture = sOverlayTexture = 0;
    sTexW = sTexH = sOverlayW = sOverlayH = 0;
}

// Fills the bound texture, re-specifying it when the size changed.
static void Upload(const void *pixels, GLenum format, int width, int height, int *knownW, int *knownH)
{
    // The known size must belong to the texture currently bound. An unchanged size reuses the
    // storage; a change in either dimension allocates it anew and records the size.
    if (width != *knownW || height != *knownH)
    {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        *knownW = width;
        *knownH = height;
    }
    else
    {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
}

void PcGlUploadFrame(const void *rgba, int width, int height)
{
    gl.BindTexture(GL_TEXTURE_2D, sTexture);
    Upload(rgba, GL_RGBA, width, height, &sTexW, &sTexH);
}

void PcGlUploadOverlay(const u32 *argb, int width, int height)
{
    // Made on first use, so a run without an overlay never creates it. The pass-through path
    // fetches texels directly and does not depend on the sampling mode.
    if (sOverlayTexture == 0)
        sOverlayTexture = MakeTexture(GL_NEAREST);
    gl.BindTexture(GL_TEXTURE_2D, sOverlayTexture);
    // 0xAARRGGBB words are B, G, R, A bytes in memory.
    Upload(argb, GL_BGRA, width, height, &sOverlayW, &sOverlayH);
    gl.BindTexture(GL_TEXTURE_2D, sTexture);
}

// The draw size is the whole drawable; x, y, width and height place the picture with the origin at
// the bottom left. A picture of 1440x960 at (240,60) in a 1920x1080 drawable leaves black bars 240
// wide at the sides and 60 high above and below.
void PcGlDraw(int drawWidth, int drawHeight, int x, int y, int width, int height, int filter,
              int colorCorrect, bool withOverlay)
{
    gl.Viewport(0, 0, drawWidth, drawHeight);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (sTexW == 0 || sTexH == 0)
        return;
    gl.Viewport(x, y, width, height);
    gl.UseProgram(sProgram);
    gl.BindVertexArray(sVao);
    gl.BindTexture(GL_TEXTURE_2D, sTexture);
    gl.Uniform2f(uTexSize, (GLfloat)sTexW, (GLfloat)sTexH);
    // This is the picture's size, not the drawable's, because the filters derive their scale from
    // it: 960 output lines for 160 texture lines is 6x, which gives Lcd full strength.
    gl.Uniform2f(uOutSize, (GLfloat)width, (GLfloat)height);
    gl.Uniform1i(uFilter, filter);
    gl.Uniform1i(uColor, colorCorrect);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The overlay is stretched over the same rectangle as the frame, as the viewport is not
    // changed in between.
    if (withOverlay && sOverlayTexture != 0)
    {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.BindTexture(GL_TEXTURE_2D, sOverlayTexture);
        gl.Uniform2f(uTexSize, (GLfloat)sOverlayW, (GLfloat)sOverlayH);
        // This constant has to match the 99 tested in kFragmentShader. Any other filter writes
        // alpha 1, and the overlay would then hide the frame completely.
        gl.Uniform1i(uFilter, PC_GL_FILTER_PASS_THROUGH);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl.Disable(GL_BLEND);
        gl.BindTexture(GL_TEXTURE_2D, sTexture);
    }
}

// Call after PcGlDraw and before the buffers are swapped, since the back buffer's content is
// undefined after a swap. OpenGL returns rows bottom first, so the first row in rgba is the lowest
// line of the picture.
void PcGlReadPixels(int width, int height, void *rgba)
{
    gl.ReadBuffer(GL_BACK);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

unsigned PcGlError(void)
{
    // Reading an error also clears it. A result of 0 means either no error or entries not yet
    // loaded.
    return gl.GetError != nullptr ? gl.GetError() : 0;
}
