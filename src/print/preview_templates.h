#pragma once
// The print preview's dialog templates: the frame (227), the page view (220) and the
// go-to-page dialog (385).

#include "platform/dialog_template.h"

const DialogTemplate &previewFrameTemplate();
const DialogTemplate &previewViewTemplate();
const DialogTemplate &gotoPageTemplate();
