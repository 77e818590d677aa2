#pragma once

#include "platform/db/read_failure.h"
#include "platform/db/view.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

// The window of a running process: a thermometer, a line of text of the process's
// own, the percentage done and "Cancelar". Closing it cancels too.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(const QString& title, QWidget* parent = nullptr);

    void setPercent(int percent);
    void setUserText(const QString& text);
    // How the percentage reads (%1 the number): a process's window says it as the
    // platform's windows do, one of the program's own in the program's words.
    void setPercentWords(const QString& words);

    QProgressBar* bar() const { return bar_; }
    QLabel* userText() const { return userText_; }
    QLabel* percentText() const { return percentText_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* bar_;
    QLabel* userText_;
    QLabel* percentText_;
    QPushButton* cancel_;
    QString percentWords_;
};

// While one lives, a process whose view holds no record ends without message 22:
// for listings run one after another as the parts of one document (the boat's
// documentation after its sheet), where a part with nothing to list is simply not
// there, and a notice of it would be taken for the document's failure.
class EmptyPartsUnsaid {
public:
    EmptyPartsUnsaid();
    ~EmptyPartsUnsaid();
    EmptyPartsUnsaid(const EmptyPartsUnsaid&) = delete;
    EmptyPartsUnsaid& operator=(const EmptyPartsUnsaid&) = delete;
};

// A procedure that reads a view record by record and gives each record, in the
// buffers of the view's tables, to its own step. It runs on the GUI thread a batch
// at a time, with the progress window up, so the program keeps answering and
// "Cancelar" stops it between two records. It takes the caller's request codes as
// it is made and answers GLOBALRESPONSE 2 when cancelled, 1 otherwise. A read that
// meets an error anywhere in the run (the view's rows, or what a step looks up)
// fails the process: a listing is never printed from rows it could not read whole,
// and what its steps wrote is not kept.
class Process {
public:
    enum class Outcome { Completed, Cancelled, Empty, Failed };

    Process(const QString& procedureName, db::Table& table);
    virtual ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    const QString& procedureName() const { return procedureName_; }
    int request() const { return request_; }
    // What is read: the order, ranges, filters and joins of the view.
    db::View& view() { return view_; }

    // The window's title ("Progreso..." unless set) and its line of text.
    void setProgressTitle(const QString& title) { title_ = title; }
    // The caption of the window's button that stops the process ("Cancelar" unless set).
    void setCancelCaption(const QString& caption) { cancelCaption_ = caption; }
    void setUserText(const QString& text) { userText_ = text; }
    // The thermometer follows a field of the view from its value in the first
    // record to its value in the last; without one, the count of records read.
    void setProgressField(const db::Field& field) { progressField_ = &field; }
    // Message 22 when the view holds no record (on unless switched off).
    void setNoRecordsMessage(bool on) { noRecordsMessage_ = on; }
    // The steps write: their writes go into one transaction, kept when the process
    // ends, also when it is cancelled (what was written so far stays).
    void setWrites(bool on) { writes_ = on; }
    bool writes() const { return writes_; }
    // At most this many records a batch (0: as many as about 50 ms allow).
    void setBatchLimit(int records) { batchLimit_ = records; }

    // Runs the process to its end; returns when it and whatever follows it (a
    // report's preview) are done.
    Outcome run();
    Outcome outcome() const { return outcome_; }
    // A read met an error since the process was made (its own set-up, its rows, its
    // steps; the user has been told): what it gathered is not all there is, and
    // nothing of it is shown.
    bool readsFailed() const { return reads_.failed(); }
    qint64 recordsRead() const { return records_; }
    int percent() const { return percent_; }
    // Stops the process before the next record.
    void cancel() { cancelled_ = true; }
    // The progress window, while the process runs.
    ProgressWindow* progressWindow() const { return window_; }

    // Called before every batch while a process runs, its window up: the tests
    // press "Cancelar" through it.
    static void setBatchHook(std::function<void(Process&)> hook);

protected:
    // One record, in the buffers of the view's tables. False stops the process
    // (after the step has told the user why).
    virtual bool takeRecord() = 0;
    // After the last record, the progress window closed and the writes kept: what
    // the process does with what it gathered.
    virtual void done(Outcome outcome) {}
    // After each batch but the last, the next one already due: what is opened here
    // (a report's preview of its first pages) answers while the records go on being
    // taken behind it.
    virtual void batchTaken() {}
    // The last batch has ended (the outcome says how), the progress window still
    // up and the writes not yet kept.
    virtual void runEnding(Outcome outcome) {}
    // Said by a step that has more to do with its record (a set of voyages walked
    // from one settings record): the step is called again with the same record, the
    // window answering in between (its "Cancelar" included), and the thermometer
    // shows `share` (0 to 1) of that record done.
    void takeAgain(double share);

private:
    bool batch();
    void updatePercent();
    bool readPage();

    QString procedureName_;
    int request_;
    db::View view_;
    QString title_ = QStringLiteral("Progreso...");
    QString cancelCaption_;
    QString userText_;
    const db::Field* progressField_ = nullptr;
    bool noRecordsMessage_ = true;
    bool writes_ = false;
    int batchLimit_ = 0;

    Outcome outcome_ = Outcome::Completed;
    db::ReadWatch reads_;   // from the making of the process
    bool cancelled_ = false;
    qint64 records_ = 0;
    qint64 total_ = 0;
    double low_ = 0;
    double high_ = 0;
    int percent_ = 0;
    bool again_ = false;       // the step asked to be called again with its record
    double share_ = 0;         // of that record, done
    QList<db::View::Row> page_;
    qsizetype next_ = 0;
    db::View::Row last_;
    quint64 pageSerial_ = 0;
    ProgressWindow* window_ = nullptr;
};

} // namespace ui
