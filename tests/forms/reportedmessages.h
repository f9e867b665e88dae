#pragma once

#include "forms/handlerguard.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Hands each error that the handlers' guard reports to take, as its message.
inline void reportMessagesTo(std::function<void(const QString &)> take)
{
    kavelo::setErrorReport([take = std::move(take)](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &escaped) {
            take(QString::fromUtf8(escaped.what()));
        }
    });
}
