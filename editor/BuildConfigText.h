#pragma once

// Builds the configuration text from the main window's fields and the
// template windows, and stores it whole in the output buffer Form5.Text1.
// The result says whether it built: false when the admin password setting
// cannot be read, the user has been told why, and the buffer still holds
// what it held.
bool BuildConfigText();
