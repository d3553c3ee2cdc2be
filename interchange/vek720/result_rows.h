#pragma once

// The rows of the staff master export's result grid, kept compactly: each row
// is one run of bytes holding its cells' texts one after the other, each ended
// by the byte 0xFF, and the rows lie in large blocks. A text is coded unit by
// unit (UTF-16): an ASCII character in one byte, a character of the common
// Japanese ranges (symbols and kana, the unified ideographs, the full-width and
// half-width forms) in two, any other unit in three. A cell that repeats one of
// the last few texts stored in full in its column (four units or more) holds
// only the distance to the row that stores it. The number column is the
// row's number and the header row the titles; neither is stored per row. A
// cell's text is made when the view asks for it (only the rows it draws).

#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArray>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vek720 {

class ResultRows : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultRows(QObject* parent = nullptr);

    // Empties the rows and sets the titles of the columns after "№".
    void reset(const QStringList& titles);
    // Room for this many rows, when known before they are added.
    void reserve(qsizetype rows);
    // Adds a row: addCell for each column after the number column, in order,
    // then endRow. addCell is true when the text repeats one its column already
    // holds (its width is known).
    bool addCell(const QString& text);
    void endRow();

    // The background of the number column (the grid's fixed column).
    void setFixedBrush(const QBrush& brush) { fixedBrush_ = brush; }

    // The text of a cell as the grid shows it (column 0 the number); empty outside.
    QString text(int row, int column) const;
    // Bytes the rows' texts take (what the grid keeps besides its fixed parts).
    qsizetype textBytes() const;
    QString title(int column) const { return column >= 0 && column < titles_.size() ? titles_[column] : QString(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct RowPlace {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t size;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::uint32_t size = 0;
        std::uint32_t used = 0;
    };

    QStringList titles_; // "№" and the titles
    std::vector<Block> blocks_;
    std::vector<RowPlace> rows_;
    QByteArray scratch_; // the row being added
    int cell_ = 0;       // the column of the next cell added, from 0
    // By column: the texts stored in full last, and their rows, for a cell
    // that repeats one of them.
    struct Stored {
        QString text;
        std::uint32_t row = 0;
    };
    static constexpr int kRecent = 8;
    struct Recent {
        std::array<Stored, kRecent> texts;
        int next = 0; // the entry a new text replaces
    };
    std::vector<Recent> recent_;
    QBrush fixedBrush_;
};

} // namespace vek720
