// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/utf8.h"

#include <QStringDecoder>

#include <type_traits>

namespace fortunes {

QString fromUtf8Exactly(QByteArrayView utf8)
{
    // ConvertInitialBom keeps a leading U+FEFF as a character; Stateless turns a sequence cut off
    // at the end into replacement characters instead of holding it back.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

QString toText(QAnyStringView text)
{
    return text.visit([](auto view) {
        // Only UTF-8 views need the detour, since their own toString() drops a leading U+FEFF.
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return fromUtf8Exactly(QByteArrayView(view.data(), view.size()));
        else
            return view.toString();
    });
}

} // namespace fortunes
