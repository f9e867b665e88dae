/*
 * Loads libzip at run time and looks up, by name, each function ZipLibrary holds. zipLibrary does
 * this on its first call only, through a function-local static. Every later call gets the same
 * table, or nullptr if the load or any lookup failed, and a failure is not retried.
 */
#include "figlet/ziplibrary.h"

#include <dlfcn.h>

#include <optional>

namespace kavelo {

namespace {

template <typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<ZipLibrary> openZipLibrary()
{
    // The library is kept for the rest of the process: nothing closes it.
    void *library = dlopen(KAVELO_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    ZipLibrary zip{};
    // The chain stops at the first name not found, and the table is then dropped whole, so no
    // caller sees one with null members.
    const bool all =
        resolve(library, "zip_error_init", zip.error_init) && resolve(library, "zip_error_fini", zip.error_fini)
        && resolve(library, "zip_error_strerror", zip.error_strerror)
        && resolve(library, "zip_source_buffer_create", zip.source_buffer_create)
        && resolve(library, "zip_source_free", zip.source_free)
        && resolve(library, "zip_open_from_source", zip.open_from_source)
        && resolve(library, "zip_discard", zip.discard) && resolve(library, "zip_get_num_entries", zip.get_num_entries)
        && resolve(library, "zip_stat_index", zip.stat_index) && resolve(library, "zip_fopen_index", zip.fopen_index)
        && resolve(library, "zip_fread", zip.fread) && resolve(library, "zip_fclose", zip.fclose)
        && resolve(library, "zip_strerror", zip.strerror) && resolve(library, "zip_file_strerror", zip.file_strerror);
    if (!all)
        return std::nullopt;
    return zip;
}

} // namespace

const ZipLibrary *zipLibrary()
{
    static const std::optional<ZipLibrary> library = openZipLibrary();
    return library ? &*library : nullptr;
}

} // namespace kavelo
