/*
 * Builds the Options window hidden, adds its labels and the host of the version group, and
 * connects them to a point table for the outside. The form is set up first because the labels take
 * its window as their parent. Opening the form comes in through a work point, losing activation
 * goes out through an event point, and the version is read through the host. The work and data
 * links depend on point counts taken from text resources.
 */
#include "options/TClassChildFormEx_4AFAD20.h"

#include <memory>

#include "elements/MultiElement.h"
#include "elements/THILabel.h"
#include "elements/THIMainForm.h"
#include "elements/TextLines.h"
#include "options/OptionsLook.h"
#include "options/TClassChildGroupBox_4AFBB54.h"
#include "win32/TextResource.h"

namespace {

// The bytes run blue, green, red from the high end, so 0xFF0000 is full blue and not red.
const int32_t kBlue = 0xFF0000;  // red 0, green 0, blue 255
const int32_t kNavy = 0x800000;  // red 0, green 0, blue 128
const FontSpec kArial8{"Arial", 8, false, 0, false};

// The point names only count the points.
size_t pointCount(const char* resourceName)
{
    return splitTextLines(loadTextResource(resourceName)).size();
}

// What differs from label to label; the background is the same for each and is set in configure().
struct LabelLook {
    Placement place;
    FontSpec font;
    const char* text;
    int32_t hoverColour;
    int hoverCursor;
    bool hoverUnderline;
};

void configure(THILabel& label, const LabelLook& look)
{
    label.Place = look.place;
    label.setColour(systemColour(COLOR_BTNFACE));
    label.setFont(look.font);
    label.Caption = look.text;
    label.HoverColour = look.hoverColour;
    label.HoverCursor = look.hoverCursor;
    label.HoverUnderline = look.hoverUnderline;
    label.setup();
}

}  // namespace

TClassChildFormEx_4AFAD20::TClassChildFormEx_4AFAD20()
{
    auto& optionsForm = create<THIMainForm>();
    optionsForm.Left = 35;
    optionsForm.Top = 105;
    optionsForm.Width = 191;
    optionsForm.Height = 183;
    optionsForm.Colour = systemColour(COLOR_BTNFACE);
    optionsForm.Font = kDialogFont;
    optionsForm.Opacity = 255;
    optionsForm.Caption = "Options";
    optionsForm.BorderStyle = 3;
    optionsForm.WindowState = 0;
    optionsForm.Icon = "ASMA";  // not among the resources: the main window's icon stands in
    optionsForm.Modal = true;
    optionsForm.Visible = false;
    optionsForm.CentreOnScreen = true;
    optionsForm.setup();

    auto& optionsPorts = create<THIEditMultiEx>();
    auto& versionHost = create<THIMultiElement>(0);
    auto& authorLabel = create<THILabel>(optionsForm.window());
    auto& byLabel = create<THILabel>(optionsForm.window());
    auto& titleLabel = create<THILabel>(optionsForm.window());
    auto& releaseLabel = create<THILabel>(optionsForm.window());
    auto& separatorLabel = create<THILabel>(optionsForm.window());
    auto& toolCreditLabel = create<THILabel>(optionsForm.window());

    configure(toolCreditLabel,
              {{5, 130, 183, 18}, kArial8, "kestrune by the Kesru project", kBlue, 45, true});
    // The line is drawn as text. Its place reaches to 5 + 280 = 285, past the form's width of 191,
    // so the form's edge cuts it off.
    configure(separatorLabel,
              {{5, 115, 280, 18},
               kArial8,
               "______________________________________________",
               0,
               0,
               false});
    configure(releaseLabel, {{5, 85, 100, 18}, kArial8, "Release 1.0", 0, 0, false});
    configure(
        titleLabel,
        {{5, 55, 167, 23}, {"Arial", 12, true, kNavy, false}, "Kestrune frontend", 0, 0, false});
    configure(byLabel, {{5, 100, 15, 15}, kArial8, "by ", 0, 0, false});
    configure(authorLabel, {{25, 100, 74, 18}, kArial8, "Kesru project", kBlue, 0, false});

    // The creator keeps a reference to the form, so it must not run once the form is gone. The
    // group gets the form's window as its parent, like the labels.
    versionHost.setCreator([&optionsForm] {
        return std::make_unique<TClassChildGroupBox_4AFBB54>(optionsForm.window());
    });

    optionsForm.onDeact.link<&EventPoint::doEvent>(optionsPorts.eventPoint(0));

    // Only the number of lines is used, so editing a name in the resource changes nothing here,
    // while adding or removing a line changes the count.
    const size_t workPoints = pointCount("Str1");
    const size_t dataPoints = pointCount("Str3");
    optionsPorts.setPointCounts(workPoints, dataPoints);
    // A count of 0 means there is no point at index 0 to link, so the link is left out.
    if (workPoints > 0)
        optionsPorts.workLink(0).link<&THIMainForm::doVisible>(optionsForm);
    // No version is copied here: a read of the outer point is passed on to the host's point, so it
    // gives the value of that moment.
    if (dataPoints > 0)
        optionsPorts.dataLink(0).link<&DataPoint::Value>(versionHost.dataPoint(0));

    optionsForm.enableTabNavigation();
    // ports() dereferences this pointer without a test, so it has to be set before the constructor
    // ends.
    optionsPorts_ = &optionsPorts;
}
