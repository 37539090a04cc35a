// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>

namespace fortunes {

/// Decodes UTF-8 as it stands. QString::fromUtf8 drops a leading U+FEFF, which is part of
/// the fortune everywhere but at the very start of the file.
[[nodiscard]] QString fromUtf8Exactly(QByteArrayView utf8);

/// The whole text of a fortune handed over as a view, with nothing dropped.
[[nodiscard]] QString toText(QAnyStringView text);

} // namespace fortunes
