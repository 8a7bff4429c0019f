@echo off
rem Turns install.inf, which the studio's build wrote in this folder, and
rem the files it lists into results\install.arm.cab.
cabtool.exe install.inf /dest results /cpu arm
