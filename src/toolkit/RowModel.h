// A list model over plain records that reports each change of a row.
#pragma once

#include <QAbstractListModel>

#include <functional>

namespace mirvala {

/// `RowModel<Lesson> rows{{{"title", &Lesson::title}, {"live", [](const Lesson& row) { return row.status == 2; }}}};`
template <class Row>
class RowModel : public QAbstractListModel {
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const Row&)> read;
    };

    explicit RowModel(std::initializer_list<Role> roles) : m_roles(roles) {}

    const QList<Row>& rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }

    void append(Row row) { insert(size(), std::move(row)); }

    void insert(int position, Row row)
    {
        beginInsertRows({}, position, position);
        m_rows.insert(position, std::move(row));
        endInsertRows();
    }

    // The position must exist already. No roles are named in the signal, which tells views that
    // all of them may have changed.
    void replace(int position, Row row)
    {
        m_rows[position] = std::move(row);
        emit dataChanged(index(position), index(position));
    }

    void remove(int position, int count = 1)
    {
        // An empty range would end before it starts, which beginRemoveRows() does not accept;
        // assign() and clear() may well pass a count of 0.
        if (count == 0)
            return;
        beginRemoveRows({}, position, position + count - 1);
        m_rows.remove(position, count);
        endRemoveRows();
    }

    /// Takes these rows, reporting only the positions at which they differ.
    void assign(const QList<Row>& rows)
    {
        // Rows are compared by position: from A, B, C to A, X, common is 2, C is removed, A stays
        // unreported and X replaces B. A row put in front of A, B gives two replacements and an
        // append.
        const int common = std::min(size(), int(rows.size()));
        remove(common, size() - common);
        for (int position = 0; position < rows.size(); ++position) {
            if (position >= common)
                append(rows[position]);
            else if (m_rows[position] != rows[position])
                replace(position, rows[position]);
        }
    }

    void clear() { remove(0, size()); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : size(); }

    QVariant data(const QModelIndex& at, int role) const override
    {
        // The inverse of roleNames(). Qt's own roles, such as Qt::DisplayRole, lie below
        // Qt::UserRole, give a negative number and so an empty QVariant.
        const int number = role - Qt::UserRole;
        const bool exists = at.isValid() && at.row() < size() && number >= 0 && number < m_roles.size();
        return exists ? m_roles[number].read(m_rows[at.row()]) : QVariant();
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        // The count of names so far numbers the role, so names must differ from none but their
        // numbers follow the order in m_roles, by which data() looks them up.
        for (const Role& role : m_roles)
            names.insert(Qt::UserRole + int(names.size()), role.name);
        return names;
    }

private:
    QList<Role> m_roles;
    QList<Row> m_rows;
};

} // namespace mirvala
