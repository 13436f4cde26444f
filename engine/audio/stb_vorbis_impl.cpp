// stb_vorbis is a single-file library: its code is compiled here, once; every other user
// includes it with STB_VORBIS_HEADER_ONLY. It sits in a system include folder, so its own
// warnings do not trip -Werror.
#include <stb/stb_vorbis.h>
