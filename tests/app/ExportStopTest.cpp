// Stop pressed on another thread while the export loop runs: at every step of a small export.
#include "framework/Pch.h"
#include "tests/app/ExportJobFixture.h"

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

} // namespace
