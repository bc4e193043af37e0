// Stop pressed on another thread while the export loop runs: at every step of a small export.
#include "framework/Pch.h"
#include "tests/app/ExportJobFixture.h"

#include "mailbox/FileSystemUtils.h"

#include <gtest/gtest.h>

#include <thread>

using namespace apptest;

namespace {

// The export loop on its own thread, halted at one chosen step while the test presses Stop.
class SteppedExport : public CExportJobHost {
public:
    SteppedExport(CExportJob& job, int stopAt)
        : m_job(job), m_stopAt(stopAt), m_atStep(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_resume(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~SteppedExport() override
    {
        ::CloseHandle(m_atStep);
        ::CloseHandle(m_resume);
    }
    SteppedExport(const SteppedExport&) = delete;
    SteppedExport& operator=(const SteppedExport&) = delete;

    void ShowSourceFile(const CString&) override
    {
        if (m_stopped)
            ++sourcesAfterStop;
        Step();
    }
    void SetupSource(CExportJob& job) override
    {
        CExportJobHost::SetupSource(job);
        Step();
    }
    void SetOverallProgress(int) override { Step(); }

    // Runs the loop; the window that gets the messages belongs to the loop's thread, as the dialog's
    // messages are handled while the worker waits.
    void Run(CMailboxEntryList& entries)
    {
        JobWindow window(m_job);
        window.afterMessage = [this] {
            if (m_stopped)
                ++messagesAfterStop;
            Step();
        };
        RunExportLoop(m_job, &entries, static_cast<int>(entries.GetCount()), window.Handle(), *this);
        ::SetEvent(m_atStep);
    }
    // Waits for the chosen step (or the loop's end) and presses Stop there from this thread.
    void PressStopAtStep()
    {
        ::WaitForSingleObject(m_atStep, INFINITE);
        m_job.SetRunState(kRunStateStop);
        m_stopped = true;
        readAtStop = m_job.readCount;
        ::SetEvent(m_resume);
    }

    int steps = 0;
    int readAtStop = -1;
    int messagesAfterStop = 0;
    int sourcesAfterStop = 0;

private:
    void Step()
    {
        if (++steps != m_stopAt)
            return;
        ::SetEvent(m_atStep);
        ::WaitForSingleObject(m_resume, INFINITE);
    }

    CExportJob& m_job;
    int m_stopAt;
    HANDLE m_atStep;
    HANDLE m_resume;
    std::atomic<bool> m_stopped{false};
};

class ExportStopTest : public ExportJobTest {
protected:
    // One export to a fresh folder, Stop pressed at the step (0: never); answers the steps taken.
    int ExportStoppedAt(int stopAt, const wchar_t* folder)
    {
        const CString target = PathIn(folder);
        ::CreateDirectoryW(target, nullptr);
        CExportJob job;
        job.targetId = kTargetEml;
        job.fileTarget.targetFolder = target;
        job.SetRunState(kRunStateRun);
        SteppedExport run(job, stopAt);
        std::thread worker([&run, this] { run.Run(m_entries); });
        if (stopAt > 0)
            run.PressStopAtStep();
        worker.join();

        const int written = static_cast<int>(Listing(target).size());
        EXPECT_EQ(job.readCount, job.exportedCount + job.filteredCount + job.failedCount) << "stop at " << stopAt;
        EXPECT_EQ(written, job.exportedCount) << "stop at " << stopAt;
        if (stopAt > 0) {
            EXPECT_EQ(0, run.messagesAfterStop) << "stop at " << stopAt;
            EXPECT_EQ(0, run.sourcesAfterStop) << "stop at " << stopAt;
            EXPECT_EQ(run.readAtStop, job.readCount) << "stop at " << stopAt;
            EXPECT_EQ(L"Process stop by user.", std::wstring(job.OutcomeText())) << "stop at " << stopAt;
        } else {
            EXPECT_EQ(4, job.exportedCount);
        }
        return run.steps;
    }
};

TEST_F(ExportStopTest, StopPressedOnAnotherThreadAtAnyStepEndsTheJobWithCountsThatAddUp)
{
    AddMailbox(L"a.mbox", L"A", {{"One"}, {"Two"}});
    AddMailbox(L"b.mbox", L"B", {{"Three"}});
    AddMailbox(L"c.mbox", L"C", {{"Four"}});
    const int steps = ExportStoppedAt(0, L"all");
    // Each source: its file shown, its target set up, its messages, its progress.
    ASSERT_EQ(3 * 3 + 4, steps);
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        CString folder;
        folder.Format(L"stop%d", stopAt);
        ExportStoppedAt(stopAt, folder);
    }
}

TEST_F(ExportStopTest, StopArrivingAfterTheReadersCheckLetsNoMessageThrough)
{
    // Stop pressed on another thread after the reader saw "run" and before its message reached the
    // window: the window still gets that message, and the job must not write it.
    AddMailbox(L"a.mbox", L"A", {{"One"}, {"Two"}, {"Three"}});
    const CString target = PathIn(L"late-stop");
    ::CreateDirectoryW(target, nullptr);
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = target;
    JobWindow window(job);
    int arrived = 0;
    window.beforeMessage = [&job, &arrived] {
        if (++arrived == 2)
            std::thread([&job] { job.SetRunState(kRunStateStop); }).join();
    };
    RunJob(job, window);

    EXPECT_EQ(2, arrived);
    EXPECT_EQ(1, job.readCount);
    EXPECT_EQ(1, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{L"One.eml"}), Listing(target));
    EXPECT_EQ(L"Process stop by user.", std::wstring(job.OutcomeText()));
}

namespace {

// The records of a mailbox's messages, as a batch of the reader hands them over.
std::vector<MboxMessageRecord> RecordsOf(const std::vector<std::string>& subjects)
{
    std::vector<MboxMessageRecord> records(subjects.size());
    LONGLONG offset = 0;
    for (size_t i = 0; i < subjects.size(); ++i) {
        records[i].Reset();
        records[i].m_strSubject = CString(subjects[i].c_str());
        records[i].m_strFrom = L"Ann Example <ann@example.com>";
        records[i].m_nStart = offset;
        records[i].m_nEnd = offset + 10;
        offset += 10;
    }
    return records;
}

} // namespace

TEST_F(ExportStopTest, ABatchIsTakenInOrderForASliceOfTimeAndNotAtAllOnceTheJobPausesOrStops)
{
    AddMailbox(L"a.mbox", L"A", {{"Zero"}});
    const CString target = PathIn(L"batches");
    ::CreateDirectoryW(target, nullptr);
    const std::vector<MboxMessageRecord> records = RecordsOf({"One", "Two", "Three", "Four", "Five"});
    const struct {
        LONG state;
        ULONGLONG sliceMs;
        size_t taken;
    } cases[] = {
        {kRunStateRun, 0, 1},     // one message at least, however short the slice
        {kRunStateRun, 60000, 5}, // the whole batch within a long slice
        {kRunStatePaused, 60000, 0},
        {kRunStateStop, 60000, 0},
    };
    for (const auto& c : cases) {
        CExportJob job;
        job.targetId = kTargetEml;
        job.fileTarget.targetFolder = target;
        job.BeginSource(m_entries.GetHead()->m_pReader);
        job.SetRunState(c.state);
        EXPECT_EQ(c.taken, job.TakeRecords(records, c.sliceMs)) << c.state << " " << c.sliceMs;
        EXPECT_EQ(static_cast<int>(c.taken), job.readCount) << c.state;
        EXPECT_EQ(static_cast<int>(c.taken), job.exportedCount) << c.state;
        job.BeginSource(nullptr);
        DeleteFolderTree(target);
        ::CreateDirectoryW(target, nullptr);
    }
    // A job stopped in the middle of a batch takes nothing after the Stop.
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = target;
    job.BeginSource(m_entries.GetHead()->m_pReader);
    SetupTargetForSource(job);
    job.SetRunState(kRunStateRun);
    std::vector<MboxMessageRecord> first = RecordsOf({"One", "Two"});
    EXPECT_EQ(2u, job.TakeRecords(first, 60000));
    job.SetRunState(kRunStateStop);
    EXPECT_EQ(0u, job.TakeRecords(records, 60000));
    EXPECT_EQ((std::vector<std::wstring>{L"One.eml", L"Two.eml"}), Listing(target));
    job.BeginSource(nullptr);
}

} // namespace
