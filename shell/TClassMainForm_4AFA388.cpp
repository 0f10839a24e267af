#include "shell/TClassMainForm_4AFA388.h"

TClassMainForm_4AFA388::TClassMainForm_4AFA388()
    : mainForm(createMainForm()),
      backgroundImage(create<THIImage>(mainForm)),
      windowMover(create<THIMoveWindow>()),
      dropTarget(create<THIDropFile>(mainForm)),
      commandMask(create<THIFormatStr>("\"%1kestrune.exe\" --version=%2 %3", 3)),
      fileList(create<THIMemory>()),
      fileListReader(create<THIGetData>()),
      listPrepender(create<THIStrCat>("", "")),
      spacePrepender(create<THIStrCat>(" ", "")),
      appDir(create<THIDir>()),
      quoteName(create<THIFormatStr>("\"%1\"", 2)),
      windowTools(create<THIWinTools>()),
      commandLimit(create<THICommandLimit>())
{
    configureMainWindow();
    configureDrops();
    // Bound last: through it the window goes on top before it is first shown.
    mainForm.onCreate.link<&THIWinTools::doTopMost>(windowTools);
    mainForm.enableTabNavigation();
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
}

void TClassMainForm_4AFA388::configureDrops()
{
    dropTarget.onFileDropped.link<&THIFormatStr::doFormat>(quoteName);
    quoteName.onFormatted.link<&THIStrCat::doConcat>(spacePrepender);
    spacePrepender.onConcat.link<&THIStrCat::doConcat>(listPrepender);
    listPrepender.Second.link<&THIGetData::Out1>(fileListReader);
    listPrepender.onConcat.link<&THIMemory::doValue>(fileList);
    fileListReader.Source.link<&THIMemory::Value>(fileList);

    dropTarget.onDropEnd.link<&THIFormatStr::doFormat>(commandMask);
    commandMask.input(1).link<&THIDir::Folder>(appDir);
    commandMask.input(3).link<&THIGetData::Out2>(fileListReader);
    // A command line too long to start is cut or split before the run.
    commandMask.onFormatted.link<&THICommandLimit::doLimit>(commandLimit);
    commandLimit.DropCount.link<&THIDropFile::DropCount>(dropTarget);
}
