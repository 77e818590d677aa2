#include "process.h"

#include "own_records.h"
#include "procedures.h"
#include "window.h"
#include "window_placement.h"

#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/store.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/requests.h"
#include "platform/sys/termination.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

std::function<void(Process&)> batchHook;
int emptyPartsUnsaid = 0;   // EmptyPartsUnsaid alive

constexpr int kPageSize = 100;            // records read ahead at a time, at first
constexpr int kLargestPage = 1600;        // as the pages grow along a long read
constexpr int kBatchMilliseconds = 50;    // work between two looks at the window's events

// A process's window says how far it has gone as the platform's own windows say it.
const QString processPercent = QStringLiteral("%1% Completed");

} // namespace

ProgressWindow::ProgressWindow(const QString& title, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("Progreso"));
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    userText_ = new QLabel(this);
    userText_->setAlignment(Qt::AlignCenter);
    percentWords_ = processPercent;
    percentText_ = new QLabel(percentWords_.arg(0), this);
    percentText_->setAlignment(Qt::AlignCenter);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::cancelled);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(userText_);
    layout->addWidget(percentText_);
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

void ProgressWindow::setPercent(int percent)
{
    bar_->setValue(percent);
    percentText_->setText(percentWords_.arg(percent));
}

void ProgressWindow::setPercentWords(const QString& words)
{
    percentWords_ = words;
    if (!percentText_->text().isEmpty())
        percentText_->setText(percentWords_.arg(bar_->value()));
}

void ProgressWindow::setUserText(const QString& text)
{
    userText_->setText(text);
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // The process closes its window when it ends; the user's close is a cancel.
    event->ignore();
    emit cancelled();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

EmptyPartsUnsaid::EmptyPartsUnsaid()
{
    ++emptyPartsUnsaid;
}

EmptyPartsUnsaid::~EmptyPartsUnsaid()
{
    --emptyPartsUnsaid;
}

void Process::setBatchHook(std::function<void(Process&)> hook)
{
    batchHook = std::move(hook);
}

Process::Process(const QString& procedureName, db::Table& table)
    : procedureName_(procedureName), request_(GLOBALREQUEST), view_(table)
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
}

Process::~Process() = default;

Process::Outcome Process::run()
{
    takeMdiArea();   // a process runs modally, also when a menu starts it
    if (Window::isProbing()) {
        // a walk of the windows looks at windows only: nothing is read or written
        GLOBALRESPONSE = sys::RequestCancelled;
        outcome_ = Outcome::Cancelled;
        return outcome_;
    }
    sys::ErrorManager& errors = view_.table().access().errors();
    // What the steps wrote stays when the process ends, also when it was cancelled
    // or a step refused its record.
    const auto steps = [&] {
        records_ = 0;
        page_ = view_.first(kPageSize);
        next_ = 0;
        pageSerial_ = db::Store::instance().writeSerial();
        if (view_.failed()) {
            outcome_ = Outcome::Failed;   // the failed read has said why
        } else if (page_.isEmpty()) {
            outcome_ = Outcome::Empty;
            if (noRecordsMessage_ && emptyPartsUnsaid == 0)
                errors.raise(22);
        } else {
            if (progressField_) {
                const QList<db::View::Row> last = view_.last(1);
                view_.load(page_.first());
                low_ = progressField_->number().toDouble();
                view_.load(last.isEmpty() ? page_.first() : last.first());
                high_ = progressField_->number().toDouble();
            }
            if (!progressField_ || high_ <= low_)
                total_ = view_.count();
            ProgressWindow window(title_);
            window.setUserText(userText_);
            if (!cancelCaption_.isEmpty())
                window.cancelButton()->setText(cancelCaption_);
            window.adjustSize();
            placeOver(&window, callingWindow());
            QObject::connect(&window, &ProgressWindow::cancelled, &window, [this] { cancelled_ = true; });
            window_ = &window;
            window.show();
            QEventLoop loop;
            QTimer timer;
            timer.setSingleShot(true);
            // the batches run with the records of whoever called the process, not
            // with the program's own, as a timer outside every window would
            const RecordContext caller = currentRecordContext();
            QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
                const InRecordsOf records(caller);
                if (batch()) {
                    timer.start(0);
                    batchTaken();
                } else {
                    runEnding(outcome_);
                    loop.quit();
                }
            });
            timer.start(0);
            loop.exec();
            window_ = nullptr;
            window.hide();
        }
        return true;
    };
    if (writes_ ? !db::inOneTransaction(view_.table().access(), steps) : !steps())
        outcome_ = Outcome::Failed;
    const auto responseNow = [this] {
        if (outcome_ != Outcome::Failed && readsFailed())
            outcome_ = Outcome::Failed;
        return outcome_ == Outcome::Cancelled || outcome_ == Outcome::Failed ? sys::RequestCancelled
                                                                              : sys::RequestCompleted;
    };
    GLOBALRESPONSE = responseNow();
    done(outcome_);
    // what done() read to end the run counts too
    GLOBALRESPONSE = responseNow();
    return outcome_;
}

bool Process::readPage()
{
    // Each page is as long as what was read so far, while nothing is written: a
    // view in an order of no index (a joined field's) sorts its rows again for every
    // page, and a long read then takes a handful of pages, not one per hundred rows.
    const bool written = db::Store::instance().writeSerial() != pageSerial_;
    const int size = written ? kPageSize : int(qBound(qint64(kPageSize), records_, qint64(kLargestPage)));
    page_ = records_ == 0 ? view_.first(size) : view_.after(last_, size);
    next_ = 0;
    pageSerial_ = db::Store::instance().writeSerial();
    return !page_.isEmpty();
}

// Takes records until the batch's time is up; false when the process has ended.
bool Process::batch()
{
    if (batchHook)
        batchHook(*this);
    // a request to end the program cancels the process as its button would
    if (cancelled_ || sys::leaving()) {
        outcome_ = Outcome::Cancelled;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (int taken = 0;;) {
        if (again_) {
            // the same record once more, its buffers as the step first had them
            again_ = false;
            view_.load(last_);
        } else {
            // Rows read ahead are read again once anything was written: a step may
            // have changed the records still to come.
            if (next_ >= page_.size() || db::Store::instance().writeSerial() != pageSerial_) {
                if (!readPage()) {
                    if (view_.failed()) {
                        outcome_ = Outcome::Failed;   // the rows before the damage are not all there is
                        return false;
                    }
                    outcome_ = Outcome::Completed;
                    percent_ = 100;
                    if (window_)
                        window_->setPercent(percent_);
                    return false;
                }
            }
            last_ = page_[next_++];
            view_.load(last_);
            ++records_;
        }
        if (!takeRecord()) {
            outcome_ = Outcome::Failed;
            return false;
        }
        if (cancelled_) {
            outcome_ = Outcome::Cancelled;
            return false;
        }
        ++taken;
        if ((batchLimit_ > 0 && taken >= batchLimit_) || clock.elapsed() >= kBatchMilliseconds)
            break;
    }
    updatePercent();
    return true;
}

void Process::takeAgain(double share)
{
    again_ = true;
    share_ = qBound(0.0, share, 1.0);
}

void Process::updatePercent()
{
    double fraction = 0;
    if (total_ > 0)
        fraction = (double(records_) - (again_ ? 1 - share_ : 0)) / double(total_);
    else if (progressField_ && high_ > low_)
        fraction = (progressField_->number().toDouble() - low_) / (high_ - low_);
    percent_ = qBound(0, int(fraction * 100), 100);
    if (window_)
        window_->setPercent(percent_);
}

} // namespace ui
