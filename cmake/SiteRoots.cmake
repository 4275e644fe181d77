# The four address roots are compiled in. Each is a scheme and a host, with an
# optional port and no trailing "/".
set(ZANTIVO_PORTAL_ROOT "https://www.zantivo-portal.example"
    CACHE STRING "Root of the streaming portal")
set(ZANTIVO_PORTAL_BARE_ROOT "https://zantivo-portal.example"
    CACHE STRING "Root of the streaming portal's bare domain")
set(ZANTIVO_PRODUCT_SITE_ROOT "https://www.zantivo.example"
    CACHE STRING "Root of Zantivo's own website")
set(ZANTIVO_TV_GUIDE_ROOT "https://www.tv-guide.example"
    CACHE STRING "Root of the TV-listings site")

foreach(root ZANTIVO_PORTAL_ROOT ZANTIVO_PORTAL_BARE_ROOT ZANTIVO_PRODUCT_SITE_ROOT
             ZANTIVO_TV_GUIDE_ROOT)
    if(NOT "${${root}}" MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://[A-Za-z0-9.-]+(:[0-9]+)?$"
       OR "${${root}}" MATCHES "^[^:]*://[.-]|[.-](:[0-9]+)?$")
        message(FATAL_ERROR
            "${root} is \"${${root}}\": it must be a scheme and a host, with an optional "
            "port and no trailing \"/\" (for example https://www.example.org or "
            "http://127.0.0.1:8080).")
    endif()
endforeach()
