#include "classroom/quiz/poll/QuizRecords.h"

#include "classroom/quiz/poll/QuizEditorList.h"
#include "foundation/Log.h"
#include "runtime/Numbers.h"
#include "runtime/Texts.h"
#include "workbook/WorkbookFile.h"

#include <algorithm>
#include <cmath>

namespace mirvala::Quiz {
namespace {

QString suffix(int count)
{
    return "(" + QString::number(count) + ")";
}

/// A question row's text after its type marker, without the "Q", number and separator that come first. The number is
/// the file's own: rows deleted, moved or typed in another program keep theirs, or have none.
QString questionTitle(QStringView rest)
{
    qsizetype start = 0;
    while (start < rest.size() && rest[start].isSpace())
        ++start;
    if (!rest.mid(start).startsWith(u'Q'))
        return rest.toString();
    qsizetype end = start + 1;
    while (end < rest.size() && rest[end].isDigit())
        ++end;
    if (end == start + 1)
        return rest.toString();
    if (end < rest.size() && !rest[end].isLetterOrNumber())
        ++end;
    return rest.mid(end).toString();
}

} // namespace

HostRecord HostRecord::from(const RCVotingPollRecordPdu& record)
{
    HostRecord host{.title = record.title};
    for (const RCVotingPollQuestionPdu& question : record.questions) {
        HostQuestion kept{.question = question};
        kept.question.selections.clear();
        host.questions.append(kept);
    }
    return host;
}

TitleParts splitTitle(const QString& title)
{
    const QStringList parts = title.split(TITLE_SEPARATOR);
    return {parts.value(0), parts.value(1), parts.value(2)};
}

QString joinTitle(const QString& title, const QString& type, const QString& greeting)
{
    return title + TITLE_SEPARATOR + type + TITLE_SEPARATOR + greeting;
}

namespace {

void addCommit(HostRecord& host, const RCVotingPollRecordPdu& committed, const QString& name)
{
    const int n = ++host.answerAuthorNumber;
    for (int i = 0; i < host.questions.size(); ++i) {
        HostQuestion& h = host.questions[i];
        const RCVotingPollQuestionPdu& r = committed.questions[i];
        if (n > 1)
            h.question.title.chop(suffix(n - 1).size());
        h.question.title += suffix(n);
        h.count = n;

        if (h.question.type == SINGLE_CHOICE || h.question.type == MULTI_CHOICE) {
            const int options = int(h.question.options.size());
            if (h.tallies.size() < options)
                h.tallies.resize(options);
            const int given = std::min<int>(r.selections.size(), options);
            // Only a client that is not ours picks several options of a single-choice question. Counted for each,
            // one pupil would stand behind every option; the question counts as one she left untouched.
            if (h.question.type == SINGLE_CHOICE && std::count_if(r.selections.begin(), r.selections.begin() + given,
                                                                  [](qint32 v) { return v != 0; }) > 1) {
                Log("QuizRecords")
                    .info("the record of " + name + " picks several options of single-choice question " +
                          QString::number(i + 1) + ", which counts as untouched");
                continue;
            }
            for (int j = 0; j < given; ++j) {
                const bool chosen = r.selections[j] != 0;
                std::optional<QuizOptionTally>& tally = h.tallies[j];
                if (!tally)
                    tally = QuizOptionTally{};
                tally->answerAuthorNumber = n;
                if (!chosen)
                    continue;
                tally->answer += 1;
                tally->author += (tally->author.isEmpty() ? "" : ",") + name;
            }
        } else if (h.question.type == ESSAY) {
            h.question.responses << name + QChar(0xFF1A) + (r.responses.isEmpty() ? QString() : r.responses.last());
        }
    }
}

} // namespace

bool sumCommit(HostRecord& host, const RCVotingPollRecordPdu& committed, const QString& name, const QString& respondent)
{
    if (committed.title != host.title || committed.questions.size() != host.questions.size())
        return false;
    if (host.commits.isEmpty()) {
        host.before = host.questions;
        host.countBefore = host.answerAuthorNumber;
    }
    const auto earlier =
        respondent.isEmpty() ? host.commits.end() : std::ranges::find(host.commits, respondent, &Commit::respondent);
    if (earlier == host.commits.end()) {
        host.commits.append({respondent, name, committed});
        addCommit(host, committed, name);
        return true;
    }
    // Tallies only grow, so the whole quiz is summed again with her new record in her place.
    earlier->name = name;
    earlier->record = committed;
    host.questions = host.before;
    host.answerAuthorNumber = host.countBefore;
    for (const Commit& commit : std::as_const(host.commits))
        addCommit(host, commit.record, commit.name);
    return true;
}

QString titleWithoutCount(const QString& title, int count)
{
    if (count > 0 && title.endsWith(suffix(count)))
        return title.chopped(suffix(count).size());
    return title;
}

QString shareText(double count, double total)
{
    if (!(count > 0) || !(total > 0))
        return "0";
    const double share = std::floor(count / total * 10000 + 0.5 + 1e-9) / 10000;
    return toText(std::round(share * 10000) / 100);
}

QString typeText(qint32 type)
{
    switch (type) {
    case SINGLE_CHOICE:
        return localized("QuizSingleChoice");
    case MULTI_CHOICE:
        return localized("QuizMultiChoices");
    default:
        return localized("QuizEssayQuestion");
    }
}

QByteArray exportSheet(const HostRecord& record, bool published, int* altered)
{
    struct QuizSheetRow {
        QString title, optionNumber, author;
    };
    QList<QuizSheetRow> rows;
    for (int i = 0; i < record.questions.size(); ++i) {
        const HostQuestion& h = record.questions[i];
        const RCVotingPollQuestionPdu& q = h.question;
        const int count = published ? h.count : 0;
        const QString title = published ? titleWithoutCount(q.title, count) : q.title;
        rows.append({"(" + typeText(q.type) + ")Q" + QString::number(i + 1) + ":" + title, toText(count), {}});
        if (q.type == SINGLE_CHOICE || q.type == MULTI_CHOICE) {
            for (int j = 0; j < q.options.size(); ++j) {
                QuizSheetRow row{q.options[j], {}, {}};
                if (published) {
                    const auto& tally = h.tallies.value(j);
                    row.optionNumber =
                        tally ? toText(tally->answer) + "(" + shareText(tally->answer, count) + "%)" : "0(0%)";
                    row.author = tally ? tally->author : QString();
                }
                rows.append(row);
            }
        } else {
            for (const QString& response : q.responses)
                rows.append({response, {}, {}});
        }
    }

    WorkbookFile file;
    Sheet& sheet = file.sheets.emplace_back();
    sheet.resize(int(rows.size()) + 1, 3);
    sheet.setText(0, 0, localized("QuizQuestionAndOptions"));
    sheet.setText(0, 1, localized("QuizNumber"));
    sheet.setText(0, 2, localized("QuizAuthor"));
    for (int r = 0; r < rows.size(); ++r) {
        sheet.setText(r + 1, 0, rows[r].title);
        // A count goes in as a number that a spreadsheet adds up; a tally such as "2(66.67%)" stays a text anyway.
        if (!rows[r].optionNumber.isEmpty())
            sheet.setCell(r + 1, 1, rows[r].optionNumber);
        if (!rows[r].author.isEmpty())
            sheet.setText(r + 1, 2, rows[r].author);
    }
    QByteArray bytes = file.saveToByteArray();
    if (altered) {
        // Read back, a text shows whether the file holds it whole; a letter written apart from its accent comes back
        // composed, and is the same text.
        WorkbookFile written;
        written.loadFromByteArray(bytes);
        const Sheet& back = written.sheets.front();
        const auto composed = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
        *altered = 0;
        for (int r = 0; r < sheet.rows(); ++r) {
            for (int col = 0; col < 3; ++col) {
                if (composed(sheet.getCell(r, col).toString()) != composed(back.getCell(r, col).toString()))
                    ++*altered;
            }
        }
    }
    return bytes;
}

namespace {

constexpr std::array<qint32, 3> types{SINGLE_CHOICE, MULTI_CHOICE, ESSAY};

/// Whether `before` is nothing but a question's number as a teacher types one: "3.", "Q3", "Question 3", "No. 3",
/// "第3题", "三、". A word that is no number ("Quite", "一些") belongs to an option's own text.
bool isQuestionNumber(QStringView before)
{
    static const QString numerals = QStringLiteral("〇零一二三四五六七八九十百");
    const auto numeral = [](QChar c) { return c.isDigit() || numerals.contains(c); };
    bool needsNumber = false;
    for (const QStringView word : {u"question", u"no", u"q", u"第"}) {
        if (before.startsWith(word, Qt::CaseInsensitive)) {
            before = before.mid(word.size());
            while (!before.isEmpty() && !before[0].isLetter() && !numeral(before[0]))
                before = before.mid(1);
            needsNumber = true;
            break;
        }
    }
    qsizetype digits = 0;
    while (digits < before.size() && numeral(before[digits]))
        ++digits;
    if (needsNumber && digits == 0)
        return false;
    before = before.mid(digits);
    if (digits > 0 && before.startsWith(u'题'))
        before = before.mid(1);
    return std::ranges::none_of(before, [](QChar c) { return c.isLetter(); });
}

/// Whether the type at `at` is followed by "Q" and a question's number, as our sheet writes a question row and a
/// teacher may type one, with a blank between.
bool numberedAfter(QStringView text, qsizetype at, qsizetype length)
{
    const QStringView after = text.mid(at + length).trimmed();
    return after.size() > 1 && after[0] == u'Q' && after[1].isDigit();
}

/// Whether a marker at `at` makes its row a question row. The sheet writes "Q" and the question's number after it;
/// a row numbered by hand may put its number before it. An option that mentions a type does so after words of its
/// own, and an answer after its respondent's name and "：", the name being a number where nothing else was known of
/// her.
bool leadsQuestion(QStringView text, qsizetype at, qsizetype length)
{
    const QStringView before = text.left(at).trimmed();
    if (before.contains(QChar(0xFF1A)))
        return false;
    return isQuestionNumber(before) || numberedAfter(text, at, length);
}

/// The marker that stands first in the text, and where: a title may name the other types after its own.
auto typeMarker(const QString& text, const std::array<QString, 3>& markers, qsizetype* where = nullptr)
{
    auto first = markers.end();
    qsizetype firstAt = text.size() + 1;
    for (auto marker = markers.begin(); marker != markers.end(); ++marker) {
        for (qsizetype at = text.indexOf(*marker); at >= 0 && at < firstAt; at = text.indexOf(*marker, at + 1)) {
            if (leadsQuestion(text, at, marker->size())) {
                first = marker;
                firstAt = at;
                break;
            }
        }
    }
    if (where)
        *where = firstAt;
    return first;
}

ImportedQuiz readQuiz(const Sheet& sheet, const std::array<QString, 3>& markers, bool published)
{
    // The three columns of every row, read in one walk over the stored cells.
    std::vector<std::array<QString, 3>> cells(sheet.rows());
    for (const auto& [address, cell] : sheet.values()) {
        if (address.col < 3 && address.row < sheet.rows())
            cells[address.row][address.col] = cell.toString();
    }
    const auto cellAt = [&cells](int row, int col) { return cells[row][col]; };

    ImportedQuiz imported;
    HostRecord& record = imported.record;
    bool lastWritten = false;
    // The first row holds the headers, unless a sheet typed by hand begins with its first question.
    for (int r = 0; r < sheet.rows(); ++r) {
        const QString a = cellAt(r, 0);
        qsizetype markerAt = 0;
        // A results sheet writes a tally such as "2(66.67%)" beside each option and a plain count beside each
        // question, so a tally keeps its row an option whatever the option's text says.
        const bool tallied = cellAt(r, 1).trimmed().endsWith(u"%)");
        auto marker = tallied ? markers.end() : typeMarker(a, markers, &markerAt);
        // Our own sheet writes every question with its type first, its number and its count, and a draft's options
        // bare; an option there that opens with a type's words, no number after them, belongs to the question above.
        const bool opensWithType = marker != markers.end() && a.left(markerAt).trimmed().isEmpty();
        const bool bare = cellAt(r, 1).trimmed().isEmpty();
        const bool written = opensWithType && !bare && numberedAfter(a, markerAt, marker->size());
        if (opensWithType && bare && lastWritten && !numberedAfter(a, markerAt, marker->size()) &&
            (record.questions.last().question.type == SINGLE_CHOICE ||
             record.questions.last().question.type == MULTI_CHOICE))
            marker = markers.end();
        if (r == 0 && marker == markers.end())
            continue;
        if (marker != markers.end()) {
            const qint32 type = types[marker - markers.begin()];
            const int number = int(record.questions.size()) + 1;
            const double count = toNumber(cellAt(r, 1));
            HostQuestion h;
            h.question.index = number - 1;
            h.question.type = type;
            h.question.score = 5;
            h.question.timeLimit = 10;
            h.question.title = questionTitle(QStringView(a).mid(markerAt + marker->size()));
            if (published && count != 0 && !std::isnan(count)) {
                h.question.title += "(" + toText(count) + ")";
                h.count = toInt32(count);
            }
            record.questions.append(h);
            lastWritten = written;
            continue;
        }
        if (record.questions.isEmpty()) {
            ++imported.skippedRows;
            continue;
        }
        // A sheet spaced out by hand has empty rows between its options, which must not push the last ones out.
        if (a.isEmpty())
            continue;
        HostQuestion& last = record.questions.last();
        if (last.question.type == SINGLE_CHOICE || last.question.type == MULTI_CHOICE) {
            // As many as the editor offers: every member's window builds a control for each option.
            if (last.question.options.size() >= QuizEditorList::MAX_OPTION_COUNT) {
                ++imported.skippedRows;
                ++imported.droppedOptions;
                continue;
            }
            last.question.options << a;
            if (published) {
                const QString b = cellAt(r, 1);
                const qsizetype open = b.lastIndexOf('(');
                QuizOptionTally tally{.answer = open < 0 ? 0 : toNumber(QStringView(b).left(open)),
                                      .author = cellAt(r, 2),
                                      .answerAuthorNumber = last.count};
                if (std::isnan(tally.answer))
                    tally.answer = 0;
                last.tallies.resize(last.question.options.size());
                last.tallies.last() = tally;
            }
        } else if (published) {
            last.question.responses << a;
        }
    }
    return imported;
}

} // namespace

ImportedQuiz importSheet(const QByteArray& bytes, bool published)
{
    WorkbookFile file;
    file.loadFromByteArray(bytes);
    if (file.sheets.empty())
        throw WorkbookError("the file holds no sheet", WorkbookError::Kind::NotAWorkbook);

    std::array<QString, 3> markers;
    for (int t = 0; t < 3; ++t)
        markers[t] = "(" + typeText(types[t]) + ")";

    // Our export writes the quiz on the first sheet; a teacher's workbook may begin with a sheet of notes or a cover
    // and keep the questions on a later one, so the first sheet that holds a question is the quiz. Only that sheet
    // is read whole: a formula that cannot be calculated on a sheet of notes or marks does not refuse the file.
    const auto quiz = std::ranges::find_if(file.sheets, [&markers](const Sheet& sheet) {
        for (const auto& [address, cell] : sheet.values()) {
            if (address.col != 0 || address.row >= sheet.rows())
                continue;
            try {
                if (typeMarker(cell.toString(), markers) != markers.end())
                    return true;
            } catch (const WorkbookError&) {
                // Not a question row; should this sheet be read after all, reading says so.
            }
        }
        return false;
    });
    // The limit of the whole file ends a search through many heavy sheets; the sheet that is read takes its own
    // limit, so that what the sheets before it spent does not refuse it.
    Sheet& chosen = quiz != file.sheets.end() ? *quiz : file.sheets.front();
    chosen.calculateOnItsOwn();
    return readQuiz(chosen, markers, published);
}

} // namespace mirvala::Quiz
