// The OpenGL 3.3 core entry points and constants the GPU device uses, declared here and loaded at run time
// through the context's own lookup (SDL or EGL), so the build needs no GL headers or libraries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace d3d::gl {

using GLenum = uint32_t;
using GLuint = uint32_t;
using GLint = int32_t;
using GLsizei = int32_t;
using GLboolean = uint8_t;
using GLbitfield = uint32_t;
using GLfloat = float;
using GLdouble = double;
using GLchar = char;
using GLubyte = uint8_t;
using GLintptr = ptrdiff_t;
using GLsizeiptr = ptrdiff_t;

// GetError hands back one recorded error at a time, so emptying the record means calling it until
// this value comes.
constexpr GLenum NO_ERROR_GL = 0;
// Names for GetString. The text belongs to GL and is neither freed nor written by the caller.
constexpr GLenum VENDOR = 0x1F00, RENDERER = 0x1F01, VERSION = 0x1F02;
// For GetIntegerv: the version as two numbers, so 3.3 can be compared without parsing the VERSION
// text.
constexpr GLenum MAJOR_VERSION = 0x821B, MINOR_VERSION = 0x821C;
// Switches for Enable and Disable. With DEPTH_TEST off GL writes no depth either, so writing depth
// without testing takes DEPTH_TEST on with ALWAYS. SCISSOR_TEST limits Clear as well as draws.
constexpr GLenum DEPTH_TEST = 0x0B71, BLEND = 0x0BE2, CULL_FACE = 0x0B44, SCISSOR_TEST = 0x0C11;
// DEPTH_CLAMP replaces clipping at the near and far planes with clamping of the depth. DITHER
// starts enabled in a new context, so exact colours need it turned off explicitly.
constexpr GLenum DEPTH_CLAMP = 0x864F, DITHER = 0x0BD0;
// FRONT and BACK go to CullFace, CCW to FrontFace. Rows are stored top-down, which mirrors
// triangles vertically, so one that is clockwise on the screen is counter-clockwise to GL.
constexpr GLenum FRONT = 0x0404, BACK = 0x0405, CCW = 0x0901;
// In the same order as D3DCMP_NEVER to D3DCMP_ALWAYS, which run from 1 to 8: function n is 0x0200
// + n - 1. D3DCMP_LESSEQUAL, 4, gives 0x0203, LEQUAL.
constexpr GLenum NEVER = 0x0200, LESS = 0x0201, EQUAL = 0x0202, LEQUAL = 0x0203, GREATER = 0x0204,
                 NOTEQUAL = 0x0205, GEQUAL = 0x0206, ALWAYS = 0x0207;
// Unlike the comparisons, these follow no single offset from D3DBLEND: D3DBLEND_ZERO and
// D3DBLEND_ONE are 1 and 2 against 0 and 1 here, and the rest start at 0x0300.
constexpr GLenum ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301, SRC_ALPHA = 0x0302,
                 ONE_MINUS_SRC_ALPHA = 0x0303;
// FUNC_SUBTRACT is source minus destination; FUNC_REVERSE_SUBTRACT is destination minus source.
constexpr GLenum FUNC_ADD = 0x8006, FUNC_SUBTRACT = 0x800A, FUNC_REVERSE_SUBTRACT = 0x800B;
// Bits that may be joined with | for Clear and BlitFramebuffer. Clear obeys ColorMask and
// DepthMask, so a depth clear with depth writes masked off changes nothing.
constexpr GLbitfield COLOR_BUFFER_BIT = 0x4000, DEPTH_BUFFER_BIT = 0x0100;
// ActiveTexture takes TEXTURE0 + n, but a sampler uniform takes plain n: unit 2 is 0x84C2 for the
// first and 2 for Uniform1i.
constexpr GLenum TEXTURE_2D = 0x0DE1, TEXTURE0 = 0x84C0;
// A new texture's minifying filter expects mipmaps. One with a single level is incomplete until
// TEXTURE_MIN_FILTER is NEAREST or LINEAR, or TEXTURE_MAX_LEVEL is 0.
constexpr GLenum TEXTURE_MAG_FILTER = 0x2800, TEXTURE_MIN_FILTER = 0x2801, TEXTURE_WRAP_S = 0x2802,
                 TEXTURE_WRAP_T = 0x2803, TEXTURE_MAX_LEVEL = 0x813D;
// Each chooses what the shader reads as that component: a stored channel, ZERO or ONE. A format
// whose alpha bits mean nothing can so read as opaque.
constexpr GLenum TEXTURE_SWIZZLE_R = 0x8E42, TEXTURE_SWIZZLE_G = 0x8E43, TEXTURE_SWIZZLE_B = 0x8E44,
                 TEXTURE_SWIZZLE_A = 0x8E45;
// NEAREST and LINEAR also serve BlitFramebuffer, where a depth blit accepts only NEAREST.
constexpr GLenum NEAREST = 0x2600, LINEAR = 0x2601, REPEAT = 0x2901, CLAMP_TO_EDGE = 0x812F;
// Channel order of pixels in memory. BGRA with UNSIGNED_BYTE fits a little-endian 0xAARRGGBB
// colour, whose bytes lie as blue, green, red, alpha.
constexpr GLenum RED = 0x1903, RG = 0x8227, RGB = 0x1907, RGBA = 0x1908, BGRA = 0x80E1,
                 DEPTH_COMPONENT = 0x1902;
// Sized formats, which fix the bits GL keeps per channel. A byte b in R8 reads as b / 255 in the
// shader, which is why `pal` multiplies by 255 to recover an index.
constexpr GLenum R8 = 0x8229, RG8 = 0x822B, RGB565 = 0x8D62, RGB5_A1 = 0x8057, RGBA4 = 0x8056, RGBA8 = 0x8058,
                 DEPTH_COMPONENT16 = 0x81A5;
// UNSIGNED_INT is the index type that matches the 32-bit indices of CLoteGL; its kReinicio does
// not fit in UNSIGNED_SHORT.
constexpr GLenum UNSIGNED_BYTE = 0x1401, UNSIGNED_SHORT = 0x1403, UNSIGNED_INT = 0x1405, FLOAT = 0x1406;
// Without _REV the first component takes the high bits, so RGB as 5_6_5 reads 0xF800 as pure red.
// With _REV it takes the low bits, so BGRA puts blue lowest and alpha highest.
constexpr GLenum UNSIGNED_SHORT_5_6_5 = 0x8363, UNSIGNED_SHORT_4_4_4_4_REV = 0x8365,
                 UNSIGNED_SHORT_1_5_5_5_REV = 0x8366;
// UNPACK governs uploads and PACK readbacks. Row lengths count pixels, not bytes, and 0 means the
// width given in the call. Alignment starts at 4, so a 3-byte row would be stepped as 4 bytes.
constexpr GLenum UNPACK_ROW_LENGTH = 0x0CF2, UNPACK_ALIGNMENT = 0x0CF5, PACK_ROW_LENGTH = 0x0D02,
                 PACK_ALIGNMENT = 0x0D05;
// Binding FRAMEBUFFER replaces both the read and the draw binding; the other two targets change
// one and leave the other.
constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9,
                 COLOR_ATTACHMENT0 = 0x8CE0, DEPTH_ATTACHMENT = 0x8D00, FRAMEBUFFER_COMPLETE = 0x8CD5;
// The vertex array object remembers the ELEMENT_ARRAY_BUFFER binding but not the ARRAY_BUFFER one,
// which VertexAttribPointer captures per attribute when called.
constexpr GLenum ARRAY_BUFFER = 0x8892, ELEMENT_ARRAY_BUFFER = 0x8893, STREAM_DRAW = 0x88E0;
// COMPILE_STATUS is asked of a shader and LINK_STATUS of a program; 0 means failure.
// INFO_LOG_LENGTH counts the closing null character.
constexpr GLenum VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81,
                 LINK_STATUS = 0x8B82, INFO_LOG_LENGTH = 0x8B84;
// Off in a new context and without effect on DrawArrays. The index set with PrimitiveRestartIndex
// has to equal CLoteGL::kReinicio for gathered strips and fans to stay apart; it is compared
// before the base vertex is added.
constexpr GLenum PRIMITIVE_RESTART = 0x8F9D;
// The three triangle modes have the same numbers as their D3DPT counterparts, but points and lines
// do not: D3DPT_POINTLIST is 1 and D3DPT_LINELIST is 2.
constexpr GLenum POINTS = 0, LINES = 1, TRIANGLES = 4, TRIANGLE_STRIP = 5, TRIANGLE_FAN = 6;
// A buffer of the window's own framebuffer, for DrawBuffer and ReadBuffer; framebuffer objects
// take COLOR_ATTACHMENT0 instead.
constexpr GLenum BACK_LEFT = 0x0402;

// The entry points, filled by Carga.
struct CFuncionesGL {
// One row per entry point: return type, name without "gl", parameters. The list is expanded here
// into pointers and in Carga into lookups, so a new row needs no other change. Names must match
// GL's spelling, and since one missing entry makes Carga fail, a row outside 3.3 core would shut
// out contexts that otherwise serve.
#define ZELMAR_GL_FUNCIONES(X)                                                                               \
    X(const GLubyte*, GetString, (GLenum))                                                                   \
    X(void, GetIntegerv, (GLenum, GLint*))                                                                   \
    X(GLenum, GetError, ())                                                                                  \
    X(void, Enable, (GLenum))                                                                                \
    X(void, Disable, (GLenum))                                                                               \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                                      \
    X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                       \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                                \
    X(void, ClearDepth, (GLdouble))                                                                          \
    X(void, Clear, (GLbitfield))                                                                             \
    X(void, DepthFunc, (GLenum))                                                                             \
    X(void, DepthMask, (GLboolean))                                                                          \
    X(void, DepthRange, (GLdouble, GLdouble))                                                                \
    X(void, ColorMask, (GLboolean, GLboolean, GLboolean, GLboolean))                                         \
    X(void, BlendFunc, (GLenum, GLenum))                                                                     \
    X(void, BlendEquation, (GLenum))                                                                         \
    X(void, CullFace, (GLenum))                                                                              \
    X(void, FrontFace, (GLenum))                                                                             \
    X(void, PixelStorei, (GLenum, GLint))                                                                    \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                             \
    X(void, Finish, ())                                                                                      \
    X(void, GenTextures, (GLsizei, GLuint*))                                                                 \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                                        \
    X(void, BindTexture, (GLenum, GLuint))                                                                   \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))        \
    X(void, TexSubImage2D, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))     \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                          \
    X(void, ActiveTexture, (GLenum))                                                                         \
    X(void, GenFramebuffers, (GLsizei, GLuint*))                                                             \
    X(void, DeleteFramebuffers, (GLsizei, const GLuint*))                                                    \
    X(void, BindFramebuffer, (GLenum, GLuint))                                                               \
    X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                                   \
    X(GLenum, CheckFramebufferStatus, (GLenum))                                                              \
    X(void, BlitFramebuffer, (GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum))   \
    X(void, DrawBuffer, (GLenum))                                                                            \
    X(void, ReadBuffer, (GLenum))                                                                            \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                                  \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                         \
    X(void, BindBuffer, (GLenum, GLuint))                                                                    \
    X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                           \
    X(void, BufferSubData, (GLenum, GLintptr, GLsizeiptr, const void*))                                      \
    X(void, GenVertexArrays, (GLsizei, GLuint*))                                                             \
    X(void, DeleteVertexArrays, (GLsizei, const GLuint*))                                                    \
    X(void, BindVertexArray, (GLuint))                                                                       \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))                   \
    X(void, EnableVertexAttribArray, (GLuint))                                                               \
    X(void, DisableVertexAttribArray, (GLuint))                                                              \
    X(void, VertexAttrib4f, (GLuint, GLfloat, GLfloat, GLfloat, GLfloat))                                    \
    X(GLuint, CreateShader, (GLenum))                                                                        \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                             \
    X(void, CompileShader, (GLuint))                                                                         \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                           \
    X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                          \
    X(void, DeleteShader, (GLuint))                                                                          \
    X(GLuint, CreateProgram, ())                                                                             \
    X(void, AttachShader, (GLuint, GLuint))                                                                  \
    X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                                             \
    X(void, LinkProgram, (GLuint))                                                                           \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                          \
    X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                         \
    X(void, UseProgram, (GLuint))                                                                            \
    X(void, DeleteProgram, (GLuint))                                                                         \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                                    \
    X(void, Uniform1i, (GLint, GLint))                                                                       \
    X(void, Uniform1f, (GLint, GLfloat))                                                                     \
    X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                                            \
    X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                          \
    X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                                   \
    X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                            \
    X(void, DrawElementsBaseVertex, (GLenum, GLsizei, GLenum, const void*, GLint))                           \
    X(void, PrimitiveRestartIndex, (GLuint))

// The row for GetError becomes `GLenum(*GetError) () = nullptr;`. The pointers stay null until
// Carga runs, so nothing may be called through them earlier.
#define ZELMAR_GL_PUNTERO(ret, nombre, args) ret(*nombre) args = nullptr;
    ZELMAR_GL_FUNCIONES(ZELMAR_GL_PUNTERO)
#undef ZELMAR_GL_PUNTERO

    // Looks every entry point up as "gl" + name; false (with a trace naming the first missing one) when one
    // is missing.
    bool Carga(void* (*busca)(const char* nombre, void* datos), void* datos);
};

} // namespace d3d::gl
