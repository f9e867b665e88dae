#include "engine/error.h"

namespace kavelo {

Error::Error(QString message) : text(std::move(message)), utf8(text.toUtf8())
{}

OutOfResourcesError::OutOfResourcesError() : Error(QStringLiteral("システムリソースが足りません"))
{}

} // namespace kavelo
