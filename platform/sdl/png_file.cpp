// SPDX-License-Identifier: MIT
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace toydeck::platform {

namespace {

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<SDL_RWops*>(png_get_io_ptr(png));
  // A file's write fails as its system call did (a full disk); SDL adds nothing to that.
  if (SDL_RWwrite(out, data, 1, length) != length)
    png_error(png, errno != 0 ? std::strerror(errno) : SDL_GetError());
}

void flush_nothing(png_structp) {}

// Keeps libpng's message for the caller, rather than on stderr, and ends the write.
[[noreturn]] void keep_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// libpng reports an error by a long jump: this function holds no object that needs destroying.
bool write_rows(SDL_Surface* rgba, SDL_RWops* out, std::string& error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keep_error, ignore_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, write_bytes, flush_nothing);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < rgba->h; ++y)
    png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(SDL_Surface* surface, SDL_RWops* out, std::string& error) {
  // Bytes in the file's order, R G B A, whatever the surface keeps.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  errno = 0;
  const bool written = SDL_LockSurface(rgba) == 0 && write_rows(rgba, out, error);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return written;
}

}  // namespace toydeck::platform
