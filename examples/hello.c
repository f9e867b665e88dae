/* The C interface's smallest use: "Hello, world" in Liberation Sans 12 pt,
 * printed. cc hello.c $(pkg-config --cflags --libs kavelo) */
#include <kavelo.h>

#include <stdio.h>

int main(void)
{
    kavelo_engine *engine = kavelo_engine_new();
    kavelo_request *request = kavelo_request_new();
    kavelo_banner *banner = NULL;
    kavelo_status status;
    char *text;

    /* Either constructor returning NULL is taken as running out of memory, and nothing else is
       tried. */
    if (!engine || !request) {
        fputs("hello: out of memory\n", stderr);
        return 1;
    }
    kavelo_request_set_text(request, "Hello, world");
    kavelo_request_set_font_family(request, "Liberation Sans", NULL);
    kavelo_request_set_size(request, 12, KAVELO_POINTS);
    /* On success banner is filled in; on any other status the reason is read from the engine, not
       from the status itself. */
    status = kavelo_render(engine, request, &banner);
    if (status != KAVELO_OK) {
        fprintf(stderr, "hello: %s\n", kavelo_engine_last_error(engine));
    } else if ((text = kavelo_banner_text(banner, KAVELO_LF)) != NULL) {
        fputs(text, stdout);
        /* The text is handed back through the library's own release call. */
        kavelo_string_free(text);
    }
    /* Freed in reverse order of creation: banner, then request, then engine. */
    kavelo_banner_free(banner);
    kavelo_request_free(request);
    kavelo_engine_free(engine);
    return status == KAVELO_OK ? 0 : 1;
}
