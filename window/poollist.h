// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunepool.h"

#include <QWidget>

namespace window {

/// The window's invisible list, which holds the pool.
///
/// Nothing ever shows it, so it is no item view: a hidden view still does work for every
/// row inserted, which made loading a large file several times slower.
class PoolList : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    [[nodiscard]] fortunes::FortunePool &items() { return m_items; }
    [[nodiscard]] const fortunes::FortunePool &items() const { return m_items; }

private:
    fortunes::FortunePool m_items;
};

} // namespace window
