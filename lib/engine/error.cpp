/*
 * Builds the program's exceptions. Each keeps its message and the UTF-8 bytes that what() returns.
 */
#include "engine/error.h"

namespace kavelo {

// utf8 can be built from text because the class declares text first.
Exception::Exception(QString message) : text(std::move(message)), utf8(text.toUtf8())
{}

OutOfResourcesError::OutOfResourcesError() : Exception(QStringLiteral("システムリソースが足りません"))
{}

} // namespace kavelo
