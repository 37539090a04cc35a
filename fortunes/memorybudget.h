// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace fortunes {

/// The most a load may take and still fit: no more than the memory the system has free, nor
/// than the address space and the data the process may have.
[[nodiscard]] qsizetype loadableBytes();

} // namespace fortunes
