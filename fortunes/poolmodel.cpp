/*
 * Presents the pool as a flat list and brackets each change to it with the model's begin and end
 * calls, so that attached views keep their rows in step.
 */
#include "poolmodel.h"

namespace fortunes {

int PoolModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pool.count());
}

QVariant PoolModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_pool.at(index.row());
}

void PoolModel::append(const QString &text)
{
    // The count before the append is the new row's number: 3 when three are held.
    const int row = int(m_pool.count());
    beginInsertRows({}, row, row);
    m_pool.append(text);
    endInsertRows();
}

void PoolModel::removeAt(qsizetype index)
{
    beginRemoveRows({}, int(index), int(index));
    m_pool.removeAt(index);
    endRemoveRows();
}

} // namespace fortunes
