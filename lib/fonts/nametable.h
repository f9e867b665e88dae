#pragma once

#include <QByteArray>
#include <QString>

namespace kavelo {

// The notices a font carries in its OpenType name table, each empty when absent.
struct FontNotices {
    QString copyright;  // name 0
    QString licence;    // name 13
    QString licenceUrl; // name 14

    bool operator==(const FontNotices &) const = default;
};

// The notices of a name table as the font stores it. Of a name's records the
// English one is taken: Windows US English first, then a Unicode record, then
// any other Windows English, then Mac Roman English, then a Windows record in
// any language. Records that reach beyond the table are passed over.
FontNotices noticesOfNameTable(const QByteArray &table);

} // namespace kavelo
