// Converts texts from and to the Windows code pages that workbooks before BIFF8 store them in.
#pragma once

#include <QString>

#include <memory>

namespace mirvala {

/// Cheap to copy. Built on iconv, since Qt's converters know these code pages only where Qt was built with ICU.
class CodePage {
public:
    static constexpr quint16 GBK = 936;

    /// An unknown number is no error until a text beyond ASCII needs it.
    explicit CodePage(quint16 number = GBK);

    /// Takes "cn-gb", "gb2312", "gbk", "big5", "shift_jis", "cp1252" or "windows-1252" and their like. Else throws.
    static CodePage named(const QString& name);

    quint16 number() const { return m_number; }

    /// Bytes that mean nothing in this code page become U+FFFD.
    QString decode(QByteArrayView bytes) const;

    /// As many whole characters as fit into `maxBytes`; those that the code page lacks become "?".
    QByteArray encode(const QString& text, qsizetype maxBytes) const;

private:
    class Converter;

    quint16 m_number;
    std::shared_ptr<Converter> m_decoder;
    std::shared_ptr<Converter> m_encoder;
};

} // namespace mirvala
