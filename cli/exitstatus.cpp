/*
 * Maps library statuses to exit codes: 0 for Ok, 2 for Misaligned, and 1 for every other status,
 * including any value no case names.
 */
#include "cli/exitstatus.h"

namespace kavelo {

int exitStatus(Status status)
{
    switch (status) {
    case Status::Ok:
        return 0;
    case Status::Misaligned:
        return 2;
    case Status::BadRequest:
    case Status::FontNotFound:
    case Status::FontError:
    case Status::FigletFontError:
    case Status::TooLarge:
    case Status::TooWide:
    case Status::Uncommentable:
    case Status::IoError:
    case Status::Internal:
        break;
    }
    return 1;
}

} // namespace kavelo
