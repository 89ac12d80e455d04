// The tools that the executable runs as children of itself. Each returns its exit status.
#pragma once

// Tidies the desktop entries that the user has created for custom commands.
int mime_cleaner_main(int argc, char** argv);

// Attaches files to a new message, packed into an archive if need be.
int sendto_email_main(int argc, char** argv);

int pixbuf_thumbnailer_main(int argc, char** argv);
int font_thumbnailer_main(int argc, char** argv);
