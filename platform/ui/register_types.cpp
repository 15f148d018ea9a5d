// The interface layer's authored types: canvases, rect transforms, images, texts, event
// triggers, buttons and sliders, and the enums their fields use.
#include "platform/ui/register_types.h"

#include "platform/content/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_selectable.h"

namespace platform {

namespace {

// Adds the fields Button and Slider both take from Selectable, so the two expose the same names.
// Templated on the builder because each component has its own builder type; it returns the chain
// as B&, letting the caller append its own fields.
template <class B>
B& SelectableFields(B& builder) {
    return builder.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& r) {
    r.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                      {"WorldSpace", RenderMode::WorldSpace}});
    // Only Filled changes the geometry: Image::FillTriangles returns the whole rectangle for
    // Simple and Sliced, whatever the fill fields hold.
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Filled", ImageType::Filled}});
    r.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial90", FillMethod::Radial90},
                                      {"Radial180", FillMethod::Radial180},
                                      {"Radial360", FillMethod::Radial360}});
    r.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                {"RightToLeft", SliderDirection::RightToLeft},
                                                {"BottomToTop", SliderDirection::BottomToTop},
                                                {"TopToBottom", SliderDirection::TopToBottom}});
    // Canvases with a lower sortingOrder draw first, ties going by enable sequence, and the
    // pointer tests them in reverse: order 1 covers order 0 and is hit before it.
    r.Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("landscapeReference", &Canvas::landscapeReference, field::Range(0, 10000));
    // sizeDelta may be negative because layout adds it to what the anchors span: anchors 0 to 1 in
    // a parent 800 wide with a delta of -40 give a width of 760.
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, field::Range(0, 1))
        .Field("anchorMax", &RectTransform::anchorMax, field::Range(0, 1))
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta, field::Range(-10000, 10000));
    // fillOrigin stays a plain int because its meaning depends on fillMethod: 1 is Right for
    // Horizontal, Top for Vertical, TopLeft for Radial90, Left for Radial180 and Right for
    // Radial360.
    r.Component<Image>("Image")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("sprite", &Image::sprite, field::File({".png"}))
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount, field::Range(0, 1))
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    // raycastTarget starts out false here, since Text's constructor clears the true that Graphic
    // sets and Image keeps.
    r.Component<Text>("Text")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("text", &Text::text)
        .Field("font", &Text::font, field::FileName({".ttf"}))
        .Field("fontSize", &Text::fontSize, field::Positive(1000))
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing, field::Range(0, 10));
    r.Component<EventTrigger>("EventTrigger");  // handlers are added by code
    // Held in a named variable because SelectableFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto button = r.Component<Button>("Button");
    SelectableFields(button).Field("onClick", &Button::onClick);
    auto slider = r.Component<Slider>("Slider");
    // Layout calls UpdateVisuals on an enabled slider before placing its children, so a fill below
    // it follows these values in the same pass.
    SelectableFields(slider)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value);
}

}  // namespace platform
