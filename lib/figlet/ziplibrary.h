#pragma once

#include <zip.h>

namespace kavelo {

// The libzip functions that unpack a FIGlet font from a ZIP archive. libzip is
// opened the first time an archive is read, not when the program starts: with
// the libraries it brings (libcrypto among them) it adds milliseconds to every
// run, and few runs read a packed font.
struct ZipLibrary {
    decltype(&zip_error_init) error_init;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_source_buffer_create) source_buffer_create;
    decltype(&zip_source_free) source_free;
    decltype(&zip_open_from_source) open_from_source;
    decltype(&zip_discard) discard;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_stat_index) stat_index;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
    decltype(&zip_strerror) strerror;
    decltype(&zip_file_strerror) file_strerror;
};

// The functions, opened once for the process; nullptr when libzip cannot be
// opened.
const ZipLibrary *zipLibrary();

} // namespace kavelo
