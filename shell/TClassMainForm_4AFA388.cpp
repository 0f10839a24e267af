#include "shell/TClassMainForm_4AFA388.h"

#include <memory>

#include "options/TClassChildFormEx_4AFAD20.h"
#include "win32/TextResource.h"

TClassMainForm_4AFA388::TClassMainForm_4AFA388()
    : mainForm(createMainForm()),
      backgroundImage(create<THIImage>(mainForm)),
      contextMenu(create<THIPopupMenu>(mainForm)),
      rightButtonCase(create<THICase>(TData(1))),
      menuChannels(create<THIIndexToChanel>(3)),
      windowMover(create<THIMoveWindow>()),
      optionsHost(create<THIMultiElementEx>(1)),
      dropTarget(create<THIDropFile>(mainForm)),
      statusImage(create<THIImage>(mainForm)),
      statusPainter(create<THIImg_Text>(FontSpec{"Courier New", 8, true, RGB(0, 0, 128)},
                                        "Drop Files Here", 0, 2)),
      marqueeX(create<THIMathParse>("(%1 - 35)*3", 1, ResultKind::Integer)),
      frameCounter(create<THICounter>(0, 85, 1)),
      frameHub(create<THIHub>(4)),
      tickHub(create<THIHub>(2)),
      marqueeTimer(create<THITimer>(70, 0)),
      statusText(create<THIMemory>(TData("Drop Files Here"))),
      commandMask(create<THIFormatStr>("\"%1kestrune.exe\" --version=%2 %3", 3)),
      fileList(create<THIMemory>()),
      fileListReader(create<THIGetData>()),
      listPrepender(create<THIStrCat>("", "")),
      spacePrepender(create<THIStrCat>(" ", "")),
      arrowReplace(create<THIReplace>("to", "->")),
      appDir(create<THIDir>()),
      toolRunner(create<THIWinExec>()),
      quoteName(create<THIQuoteArgument>()),
      windowTools(create<THIWinTools>()),
      tailStart(create<THIMath>(THIMath::Op::Subtract, TData(0.0), TData(9.0), ResultKind::Real)),
      toolOutput(create<THIMemory>()),
      tailCopy(create<THICopy>(0, 8)),
      outputLength(create<THILength>()),
      // The word after the slice says how the run ended (see runVerdict).
      okFormat(create<THIFormatStr>("%1. %2", 2)),
      optionsHub(create<THIHub>(2)),
      topmostOff(create<THIDoData>(TData(0))),
      topmostOn(create<THIDoData>(TData(1))),
      commandLimit(create<THICommandLimit>()),
      runVerdict(create<THIExitVerdict>()),
      dropEndHub(create<THIHub>(2)),
      earlierRunner(create<THIWinExec>())
{
    configureMainWindow();
    configureOptions();
    configureDrops();
    configureResultLine();
    configureStatusStrip();
    configureCommands();
}

THIMainForm& TClassMainForm_4AFA388::createMainForm()
{
    THIMainForm& form = create<THIMainForm>();
    form.Left = 20;
    form.Top = 105;
    form.Width = 158;
    form.Height = 182;
    form.Caption = "Kesru frontend";
    form.BorderStyle = 6;
    form.Icon = "ICON0";
    form.setup();
    return form;
}

void TClassMainForm_4AFA388::configureMainWindow()
{
    THIImage::Settings picture;
    picture.bounds = {0, 0, 153, 153};
    picture.colour = RGB(255, 255, 255);
    picture.picture = "BITMAP0";
    picture.drawMode = THIImage::DrawMode::Centred;
    backgroundImage.setup(picture);

    windowMover.Handle.link<&THIMainForm::Handle>(mainForm);
    windowTools.Handle.link<&THIMainForm::Handle>(mainForm);
    // At the start step the window goes on top, before it is first shown.
    mainForm.onCreate.link<&THIWinTools::doTopMost>(windowTools);
    mainForm.enableTabNavigation();
}

void TClassMainForm_4AFA388::configureOptions()
{
    // Builds the Options window, hidden, and with it the version group.
    optionsHost.setCreator([] { return std::make_unique<TClassChildFormEx_4AFAD20>(); });
    // The version on every command line is what the Options window holds.
    commandMask.input(2).link<&DataPoint::Value>(optionsHost.dataPoint(0));
}

void TClassMainForm_4AFA388::configureDrops()
{
    dropTarget.onFileDropped.link<&THIQuoteArgument::doQuote>(quoteName);
    quoteName.onQuoted.link<&THIStrCat::doConcat>(spacePrepender);
    spacePrepender.onConcat.link<&THIStrCat::doConcat>(listPrepender);
    listPrepender.Second.link<&THIGetData::Out1>(fileListReader);
    listPrepender.onConcat.link<&THIMemory::doValue>(fileList);
    fileListReader.Source.link<&THIMemory::Value>(fileList);

    // Each drop is judged afresh (see runVerdict), then run.
    dropTarget.onDropEnd.link<&THIHub::doEvent>(dropEndHub);
    dropEndHub.onEvent(1).link<&THIExitVerdict::doReset>(runVerdict);
    dropEndHub.onEvent(2).link<&THIFormatStr::doFormat>(commandMask);
    commandMask.input(1).link<&THIDir::Folder>(appDir);
    commandMask.input(3).link<&THIGetData::Out2>(fileListReader);
    // The latest drop's names run apart from the earlier names, which are
    // handed to the tool again (a new target reaches them too) but say
    // nothing on the strip; a line too long to start is cut or split.
    commandMask.onFormatted.link<&THICommandLimit::doLimit>(commandLimit);
    commandLimit.DropCount.link<&THIDropFile::DropCount>(dropTarget);
    commandLimit.onEarlier.link<&THIWinExec::doCapture>(earlierRunner);
}

void TClassMainForm_4AFA388::configureResultLine()
{
    commandLimit.onCommand.link<&THIWinExec::doCapture>(toolRunner);
    toolRunner.onCaptured.link<&THIExitVerdict::doJudge>(runVerdict);
    runVerdict.onJudged.link<&THIMemory::doValue>(toolOutput);
    toolOutput.onData.link<&THILength::doLength>(outputLength);
    outputLength.Text.link<&THIMemory::Value>(toolOutput);
    outputLength.onLength.link<&THIMath::doCalc>(tailStart);
    tailStart.A.link<&THILength::Length>(outputLength);
    tailStart.onResult.link<&THICopy::doCopy>(tailCopy);
    tailCopy.Text.link<&THIMemory::Value>(toolOutput);
    tailCopy.Start.link<&THIMath::Result>(tailStart);
    tailCopy.onCopy.link<&THIReplace::doReplace>(arrowReplace);
    arrowReplace.onReplaced.link<&THIFormatStr::doFormat>(okFormat);
    okFormat.onFormatted.link<&THIMemory::doValue>(statusText);

    // A run that failed must not read as a success: the word after the
    // slice, "OK!" or "Error!", comes from the exit statuses of the latest
    // drop's runs, and a failed run that printed nothing still replaces the
    // line an earlier run left (short enough to be read in the strip).
    okFormat.input(2).link<&THIExitVerdict::Text>(runVerdict);
    runVerdict.Code.link<&THIWinExec::ExitCode>(toolRunner);
    runVerdict.onSilent.link<&THIFormatStr::doFormat>(okFormat);
    runVerdict.ZeroText = "OK!";
    runVerdict.OtherText = "Error!";
    runVerdict.SilentText = "No report";
}

void TClassMainForm_4AFA388::configureCommands()
{
    contextMenu.setItems(loadTextResource("Str4"));

    backgroundImage.onMouseDown.link<&THICase::doCase>(rightButtonCase);
    backgroundImage.onClick.link<&THIMoveWindow::doMove>(windowMover);
    rightButtonCase.onMatch.link<&THIPopupMenu::doPopup>(contextMenu);
    contextMenu.onSelect.link<&THIIndexToChanel::doRoute>(menuChannels);
    menuChannels.onChannel(0).link<&THIHub::doEvent>(optionsHub);
    menuChannels.onChannel(2).link<&THIMainForm::doClose>(mainForm);
    optionsHub.onEvent(1).link<&THIDoData::doData>(topmostOff);
    optionsHub.onEvent(2).link<&WorkPoint::doWork>(optionsHost.workPoint(0));
    topmostOff.onData.link<&THIWinTools::doTopMost>(windowTools);
    optionsHost.eventLink(0).link<&THIDoData::doData>(topmostOn);
    topmostOn.onData.link<&THIWinTools::doTopMost>(windowTools);
}

void TClassMainForm_4AFA388::configureStatusStrip()
{
    THIImage::Settings strip;
    strip.bounds = {0, 155, 153, 175};
    strip.colour = RGB(255, 255, 255);
    strip.bitmapFollowsSize = true;
    strip.drawMode = THIImage::DrawMode::ScaleToFit;
    statusImage.setup(strip);

    // Every tick is one frame: count, clear, place, draw, show.
    marqueeTimer.onTimer.link<&THIHub::doEvent>(tickHub);
    tickHub.onEvent(1).link<&THICounter::doNext>(frameCounter);
    tickHub.onEvent(2).link<&THIHub::doEvent>(frameHub);
    frameHub.onEvent(1).link<&THIImage::doClear>(statusImage);
    frameHub.onEvent(2).link<&THIMathParse::doCalc>(marqueeX);
    frameHub.onEvent(3).link<&THIImg_Text::doDraw>(statusPainter);
    frameHub.onEvent(4).link<&THIImage::doRefresh>(statusImage);
    marqueeX.input(1).link<&THICounter::Current>(frameCounter);
    statusPainter.Bitmap.link<&THIImage::Bitmap>(statusImage);
    statusPainter.Text.link<&THIMemory::Value>(statusText);
    statusPainter.X.link<&THIMathParse::Result>(marqueeX);
}
